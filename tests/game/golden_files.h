#pragma once
// Golden files: the expected output committed under tests/golden/, and the actual output written
// beside it as <name>.actual.<ext> when a test finds a difference, for review and for
// `make accept-golden-transcripts` / `make accept-golden-screens`, which move it into place.

#include <filesystem>
#include <string>

namespace tolva::testing {

inline std::filesystem::path goldenPath(const std::string& relative) {
  return std::filesystem::path(TOLVA_GOLDEN_DIR) / relative;
}

// tests/golden/screens/title_box.png -> tests/golden/screens/title_box.actual.png
inline std::filesystem::path actualPath(const std::filesystem::path& golden) {
  std::filesystem::path actual = golden;
  actual.replace_extension(".actual" + golden.extension().string());
  return actual;
}

}  // namespace tolva::testing
