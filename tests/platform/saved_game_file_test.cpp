// The desktop's store of the saved game: where it lies, a write that replaces the file whole, a
// file set aside under a name of its own, and what a missing or oversized file reads as.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/saved_game_store.h"

namespace tolva {
namespace {

namespace fs = std::filesystem;

// An absolute XDG state home wins. An unset, empty or relative one falls back to HOME plus
// .local/state, and with no absolute base at all the result is nullopt.
TEST(StateDirectory, FollowsXdgStateHomeThenHome) {
  struct Case {
    const char* stateHome;
    const char* home;
    std::optional<fs::path> expected;
  };
  const Case cases[] = {
      {"/var/state", "/home/ann", fs::path("/var/state/tolva")},
      {nullptr, "/home/ann", fs::path("/home/ann/.local/state/tolva")},
      {"", "/home/ann", fs::path("/home/ann/.local/state/tolva")},
      {"relative/state", "/home/ann", fs::path("/home/ann/.local/state/tolva")},
      {nullptr, nullptr, std::nullopt},
      {"relative", "also-relative", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stateDirectory(c.stateHome, c.home), c.expected)
        << (c.stateHome ? c.stateHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

class SavedGameFileTest : public ::testing::Test {
 protected:
  // folder_ is declared before store_, so it is built first and the store can be given it. The
  // name carries the process id and the test's name, so concurrent runs never share a folder.
  SavedGameFileTest()
      : folder_(fs::temp_directory_path() /
                ("tolva-store-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
                "tolva"),
        store_(savedGameFileStore(folder_)) {
    // Leftovers from an earlier run are removed first, so each test starts with no folder at all.
    fs::remove_all(folder_.parent_path());
  }
  ~SavedGameFileTest() override { fs::remove_all(folder_.parent_path()); }

  // directory_iterator gives no set order, so the names are sorted before they are compared.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  static std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  // The failure reason is thrown away here; AFailedWriteKeepsTheOldGame checks it through the
  // store directly.
  bool write(const std::string& text) {
    std::string why;
    return store_->write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, why);
  }

  fs::path folder_;
  std::unique_ptr<SavedGameStore> store_;
};

// A read before any write finds no game. After two writes only saved-game remains, holding the
// second text, and it is readable and writable by the owner alone.
TEST_F(SavedGameFileTest, AWriteReplacesTheFileWholeAndLeavesNothingBeside) {
  EXPECT_EQ(store_->read(100), std::nullopt);
  ASSERT_TRUE(write("first game"));
  ASSERT_TRUE(write("second"));
  EXPECT_EQ(names(), std::vector<std::string>{"saved-game"});
  EXPECT_EQ(contents(folder_ / "saved-game"), "second");
  EXPECT_EQ(fs::status(folder_ / "saved-game").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  const auto read = store_->read(100);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(std::string(read->begin(), read->end()), "second");
  EXPECT_EQ(store_->where(), (folder_ / "saved-game").string());
}

// Reading stops one byte past the limit: enough to tell the file is too long.
TEST_F(SavedGameFileTest, ReadingStopsOnePastTheLimit) {
  for (const std::size_t length :
       {std::size_t{9}, std::size_t{10}, std::size_t{11}, std::size_t{5000}}) {
    ASSERT_TRUE(write(std::string(length, 'x')));
    // Traced with limit 10: lengths 9, 10 and 11 read back whole, while 5000 reads back as 11
    // bytes. Each write replaces the one before it.
    EXPECT_EQ(store_->read(10)->size(), std::min(length, std::size_t{11})) << length;
  }
}

TEST_F(SavedGameFileTest, AFailedWriteKeepsTheOldGame) {
  ASSERT_TRUE(write("kept"));
  // Writing through the temporary name then hits /dev/full and fails with ENOSPC, whose message
  // the store reports. Afterwards saved-game still holds the old text, and the temporary link is
  // gone.
  fs::create_symlink("/dev/full", folder_ / "saved-game.tmp");
  std::string why;
  const std::string text = "never written";
  EXPECT_FALSE(
      store_->write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, why));
  EXPECT_EQ(why, "No space left on device");
  EXPECT_EQ(contents(folder_ / "saved-game"), "kept");
  EXPECT_EQ(names(), std::vector<std::string>{"saved-game"});
}

// Each set-aside file keeps its bytes under a name of its own; nothing is deleted.
TEST_F(SavedGameFileTest, AFileSetAsideKeepsItsBytesUnderANewName) {
  ASSERT_TRUE(write("bad one"));
  const fs::path first = store_->setAside();
  ASSERT_TRUE(write("bad two"));
  // Two set-asides get different names in the same folder. Afterwards no current game remains to
  // read, so the two set-aside files are the only entries.
  const fs::path second = store_->setAside();
  EXPECT_NE(first, second);
  EXPECT_EQ(first.parent_path(), folder_);
  EXPECT_TRUE(first.filename().string().starts_with("saved-game.damaged-")) << first;
  EXPECT_EQ(contents(first), "bad one");
  EXPECT_EQ(contents(second), "bad two");
  EXPECT_EQ(store_->read(100), std::nullopt);
  EXPECT_EQ(names().size(), 2U);
}

TEST_F(SavedGameFileTest, RemovingLeavesNoGame) {
  ASSERT_TRUE(write("game"));
  // Afterwards both the game and any entry in the folder are gone, leaving it empty.
  store_->remove();
  EXPECT_EQ(store_->read(100), std::nullopt);
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace tolva
