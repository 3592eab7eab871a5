#pragma once
// Names for parameterised cases, so that a failing case is named in the test's own name
// (Scoring/ScoreHand.Case/three_safeties) rather than shown as the bytes of its parameter.

#include <cctype>
#include <string>
#include <string_view>

namespace tolva::testing {

// A test name from a case's description: letters and digits kept, each run of anything else
// made one '_'.
inline std::string caseName(std::string_view description) {
  std::string name;
  bool gap = false;
  for (const char c : description) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      if (gap && !name.empty()) {
        name += '_';
      }
      name += c;
      gap = false;
    } else {
      gap = true;
    }
  }
  return name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for cases with a `name` field.
struct NamedCase {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return caseName(info.param.name);
  }
};

}  // namespace tolva::testing
