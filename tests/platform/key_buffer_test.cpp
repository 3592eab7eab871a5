// The type-ahead buffer at its size: keys that find it full are dropped, an extended key goes in
// whole or not at all, and what went in reads back in order.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/platform.h"

namespace tolva {
namespace {

// Everything the buffer holds, read without polling.
std::string readAll() {
  std::string keys;
  while (keyWaiting()) {
    keys += ReadKey();
  }
  return keys;
}

std::string lettersFor(std::size_t count) {
  std::string letters;
  for (std::size_t k = 0; k < count; ++k) {
    letters += static_cast<char>('a' + k % 26);
  }
  return letters;
}

TEST(KeyBufferTest, KeysThatFindItFullAreDropped) {
  for (const std::size_t typed : {KeyBufferSize - 1, KeyBufferSize, KeyBufferSize + 1}) {
    SCOPED_TRACE(testing::Message() << typed << " keys");
    const std::string letters = lettersFor(typed);
    for (const char letter : letters) {
      deliverKey(letter);
    }
    EXPECT_EQ(readAll(), letters.substr(0, KeyBufferSize));
  }
}

TEST(KeyBufferTest, AnExtendedKeyGoesInWholeOrNotAtAll) {
  for (const std::size_t before : {KeyBufferSize - 3, KeyBufferSize - 2, KeyBufferSize - 1}) {
    SCOPED_TRACE(testing::Message() << before << " keys before it");
    const std::string letters = lettersFor(before);
    for (const char letter : letters) {
      deliverKey(letter);
    }
    deliverExtendedKey(KeyF1);
    const std::string expected =
        before + 2 <= KeyBufferSize ? letters + std::string("\0\x3B", 2) : letters;
    EXPECT_EQ(readAll(), expected);
  }
}

}  // namespace
}  // namespace tolva
