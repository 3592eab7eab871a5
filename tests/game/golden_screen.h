#pragma once
// Whole screens of the real program on the headless backend, compared pixel for pixel with the
// PNGs under tests/golden/screens. On a difference the screen as drawn is saved beside the
// expected one as <name>.actual.png; `make accept-golden-screens` accepts it.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game_test_support.h"
#include "golden_files.h"
#include "screen/ega_palette.h"
#include "tools/png/png.h"

namespace tolva {

class GoldenScreen : public GameTest {
 protected:
  // An action that keeps the visual page as it is once the program waits for input.
  void capture() {
    act([this] { captureNow(); });
  }

  // Keeps the visual page as it is now.
  void captureNow() {
    shown_.assign(PagePixelCount, 0);
    pageToArgb(displayMemory(), displayMemory().visualPage, shown_);
  }

  // Runs the program's script, then compares the captured screen with the golden PNG `name`.
  void expectScreen(const std::string& name) {
    ASSERT_TRUE(runProgram().scriptEnded);
    expectCaptured(name);
  }

  // Compares the captured screen with the golden PNG `name`.
  void expectCaptured(const std::string& name) {
    ASSERT_EQ(shown_.size(), static_cast<std::size_t>(PagePixelCount)) << "nothing captured";
    const std::filesystem::path golden = testing::goldenPath("screens/" + name + ".png");
    const std::filesystem::path actual = testing::actualPath(golden);
    const std::optional<ArgbImage> expected = loadArgbPng(golden);
    const std::string difference = differenceFrom(expected);
    if (difference.empty()) {
      std::filesystem::remove(actual);
      return;
    }
    ASSERT_TRUE(saveArgbPng(shown_, ScreenWidth, ScreenHeight, actual)) << pngError();
    ADD_FAILURE() << difference << "\nthe screen as drawn is in " << actual.string()
                  << "; `make accept-golden-screens` accepts it";
  }

 private:
  // Empty when the captured screen is the expected one.
  std::string differenceFrom(const std::optional<ArgbImage>& expected) const {
    if (!expected) {
      return std::string("no golden screen: ") + pngError();
    }
    if (expected->width != ScreenWidth || expected->height != ScreenHeight) {
      return "the golden screen is " + std::to_string(expected->width) + " x " +
             std::to_string(expected->height);
    }
    std::size_t differing = 0;
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
      if (shown_[i] != expected->pixels[i]) {
        ++differing;
        first = first.value_or(i);
      }
    }
    if (differing == 0) {
      return {};
    }
    return std::to_string(differing) + " pixels differ, the first at (" +
           std::to_string(*first % ScreenWidth) + ", " + std::to_string(*first / ScreenWidth) + ")";
  }

  std::vector<std::uint32_t> shown_;
};

}  // namespace tolva
