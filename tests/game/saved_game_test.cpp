// The game kept between runs, end to end on the headless backend: a program stopped at a moment
// of the game and started again shows, after the title box's OK, exactly the screen an
// uninterrupted run shows at that moment, and plays on alike; a saved game that cannot be trusted
// is set aside with one line; a failed write is said once; Quit keeps no game; --no-save reads
// and writes nothing.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/saved_game_format.h"
#include "game_test_support.h"
#include "saved_game_support.h"
#include "screen/ega_palette.h"

namespace tolva {
namespace {

namespace fs = std::filesystem;

bool nothingStops() {
  return false;
}

// One run of the program, with a headless screen of its own; a test makes several.
struct ProgramRun : GameTest {
  void TestBody() override {}
  using GameTest::act;
  using GameTest::autoplayUntil;
  using GameTest::chooseMenuItem;
  using GameTest::clickNow;
  using GameTest::exitStatus;
  using GameTest::playHandOut;
  using GameTest::runProgram;
  using GameTest::screen;
  using GameTest::startGame;
  using GameTest::waitFor;

  explicit ProgramRun(bool keepsGames = true) { keepsSavedGames = keepsGames; }

  // The human plays as the computer would, `moves` times or until `stop` holds; one action each.
  void playMoves(int moves, const std::function<bool()>& stop = nothingStops) {
    for (int k = 0; k < moves; ++k) {
      act([this, stop] {
        GameState& state = currentGame();
        PlayerState& human = humanSeat(state);
        if (!stop() && human.humanControlled && !human.hand.empty()) {
          const CardChoice c = chooseCard(state, human, computerControlledSeat(state));
          clickNow(c.position, c.discard ? MouseButton::Right : MouseButton::Left);
        }
      });
    }
  }

  void clickTitleOk() {
    act([this] { screen.move(395, 189).press().release(); });
  }

  // The visual page once the pointer rests off every card and button, and the game's bytes.
  void capture() {
    act([this] { screen.move(470, 300); });
    act([this] {
      shown.assign(PagePixelCount, 0);
      pageToArgb(displayMemory(), displayMemory().visualPage, shown);
      table = encodeSavedGame(OpponentKind::Classic, currentGame(), {});
    });
  }

  std::vector<std::uint32_t> shown;
  std::vector<std::uint8_t> table;
};

class SavedGameTest : public ::testing::Test {
 protected:
  SavedGameTest()
      : home_(fs::temp_directory_path() /
              ("tolva-saved-game-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(home_);
    fs::create_directories(home_);
    if (const char* earlier = std::getenv("XDG_STATE_HOME")) {
      earlier_ = earlier;
    }
    setenv("XDG_STATE_HOME", home_.c_str(), 1);
  }
  ~SavedGameTest() override {
    if (earlier_) {
      setenv("XDG_STATE_HOME", earlier_->c_str(), 1);
    } else {
      unsetenv("XDG_STATE_HOME");
    }
    fs::remove_all(home_);
  }

  fs::path folder() const { return home_ / "tolva"; }
  fs::path file() const { return folder() / "saved-game"; }
  std::vector<std::uint8_t> fileBytes() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void writeFile(const std::vector<std::uint8_t>& bytes) const {
    fs::create_directories(folder());
    std::ofstream(file(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // The files set aside in the folder.
  std::vector<fs::path> setAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder())) {
      if (entry.path().filename().string().starts_with("saved-game.damaged-")) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  // Runs `playTo` in one program and captures the screen; then, in a second program, the title
  // box's OK resumes, and its screen and game must be the first one's.
  void expectResumedAsPlayed(const std::function<void(ProgramRun&)>& playTo) {
    ProgramRun played;
    playTo(played);
    played.capture();
    ASSERT_TRUE(played.runProgram().scriptEnded);
    ASSERT_TRUE(fs::exists(file()));

    ProgramRun resumed;
    resumed.clickTitleOk();
    resumed.capture();
    ASSERT_TRUE(resumed.runProgram().scriptEnded);
    ASSERT_EQ(resumed.shown.size(), played.shown.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < played.shown.size(); ++i) {
      differing += played.shown[i] != resumed.shown[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0U) << "pixels differ from the uninterrupted run";
    EXPECT_EQ(resumed.table, played.table);
  }

 private:
  fs::path home_;
  std::optional<std::string> earlier_;
};

constexpr std::uint32_t Seed = 7;

TEST_F(SavedGameTest, MidHandTheResumedScreenIsThePlayedOne) {
  expectResumedAsPlayed([](ProgramRun& run) {
    run.startGame(Seed);
    run.playMoves(5);
  });
}

// The open hand and the reversed roles, switched during the hand, come back with it.
TEST_F(SavedGameTest, OptionsSwitchedDuringTheHandComeBackWithIt) {
  expectResumedAsPlayed([](ProgramRun& run) {
    run.startGame(Seed);
    run.playMoves(2);
    run.chooseMenuItem(OptionsMenu, ShowOpponentCardsItem);
    run.chooseMenuItem(OptionsMenu, SoundItem);
    run.chooseMenuItem(OptionsMenu, ReverseRolesItem);
    run.playMoves(2);
  });
}

// A seed whose first hand, played by the computer for both seats, has a coup fourre.
std::uint32_t seedWithCoupFourre() {
  for (std::uint32_t seed = 1;; ++seed) {
    const PlayedGame game = playedGame(seed, 1000);
    if (game.table.userSeat.coupFourrePoints + game.table.computerSeat.coupFourrePoints > 0) {
      return seed;
    }
  }
}

TEST_F(SavedGameTest, RightAfterACoupFourreTheResumedScreenIsThePlayedOne) {
  const std::uint32_t seed = seedWithCoupFourre();
  bool coupFourre = false;
  expectResumedAsPlayed([&](ProgramRun& run) {
    run.startGame(seed);
    const auto done = [&] {
      const GameState& state = currentGame();
      coupFourre = state.userSeat.coupFourrePoints + state.computerSeat.coupFourrePoints > 0;
      return coupFourre;
    };
    run.playMoves(60, done);
  });
  EXPECT_TRUE(coupFourre);
}

TEST_F(SavedGameTest, OnTheScoreSheetTheResumedScreenIsThePlayedOne) {
  expectResumedAsPlayed([](ProgramRun& run) {
    run.startGame(Seed);
    run.playHandOut();
    run.waitFor(scoreSheetShown);
  });
}

// The demonstration is not kept: the resumed game waits for the human.
TEST_F(SavedGameTest, AGameSavedDuringAutoplayResumesWithAutoplayOff) {
  expectResumedAsPlayed([](ProgramRun& run) {
    run.startGame(Seed);
    run.autoplayUntil([] { return currentGame().drawPile.length() < 60; });
  });
  ProgramRun resumed;
  resumed.clickTitleOk();
  int pileAtResume = 0;
  bool humanToMove = false;
  resumed.act([&] { pileAtResume = currentGame().drawPile.length(); });
  resumed.act([&] { resumed.screen.after(5000).move(470, 301); });
  resumed.act([&] { humanToMove = humanSeat(currentGame()).humanControlled; });
  ASSERT_TRUE(resumed.runProgram().scriptEnded);
  EXPECT_LT(pileAtResume, 60);
  EXPECT_TRUE(humanToMove);
  EXPECT_EQ(currentGame().drawPile.length(), pileAtResume);
}

// Stopped and resumed, the game plays on as the uninterrupted one: the same screen one move later.
TEST_F(SavedGameTest, TheResumedGamePlaysOnAsTheUninterruptedOne) {
  ProgramRun first;
  first.startGame(Seed);
  first.playMoves(3);
  ASSERT_TRUE(first.runProgram().scriptEnded);
  ProgramRun resumed;
  resumed.clickTitleOk();
  resumed.playMoves(2);
  resumed.capture();
  ASSERT_TRUE(resumed.runProgram().scriptEnded);
  ProgramRun uninterrupted(false);
  uninterrupted.startGame(Seed);
  uninterrupted.playMoves(5);
  uninterrupted.capture();
  ASSERT_TRUE(uninterrupted.runProgram().scriptEnded);
  EXPECT_TRUE(resumed.shown == uninterrupted.shown);
  EXPECT_EQ(resumed.table, uninterrupted.table);
}

// The first deal of `seed`, as a new game deals it.
GameState freshDeal(std::uint32_t seed) {
  GameState state;
  state.chooseCard = chooseCard;
  state.randomSeed = seed;
  startNewGame(state);
  return state;
}

TEST_F(SavedGameTest, AGameThatCannotBeTrustedIsSetAsideAndANewOneStarts) {
  const std::vector<std::uint8_t> good = playedGame(Seed, 4).bytes();
  auto newer = good;
  newer[8] = SavedGameVersion + 1;
  auto forgedMove = good;
  forgedMove[good.size() - 1] ^= 0x01;  // the last choice names another card, the sum is stale
  const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> cases = {
      {{'h', 'e', 'l', 'l', 'o'}, "(not a saved game)"},
      {{good.begin(), good.end() - 3}, "(truncated)"},
      {newer, "(from a newer version)"},
      {forgedMove, "(damaged: its checksum)"},
  };
  for (const auto& [bytes, reason] : cases) {
    SCOPED_TRACE(reason);
    fs::remove_all(folder());
    writeFile(bytes);
    ProgramRun run;
    run.startGame(Seed);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(run.runProgram().scriptEnded);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(
        said.rfind("tolva: the saved game in " + file().string() + " cannot be trusted " + reason +
                       "; it is kept as " + folder().string() + "/saved-game.damaged-",
                   0),
        0U)
        << said;
    EXPECT_TRUE(said.ends_with(" and a new game starts\n")) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    const auto aside = setAside();
    ASSERT_EQ(aside.size(), 1U);
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_EQ(currentGame().userSeat.hand, freshDeal(Seed).userSeat.hand);
  }
}

// A record whose moves are all well formed but do not lead to the saved table.
TEST_F(SavedGameTest, ARecordThatDoesNotLeadToItsTableIsNotTrusted) {
  PlayedGame game = playedGame(Seed, 4);
  game.table.userSeat.total = 100;
  writeFile(game.bytes());
  ProgramRun run;
  run.startGame(Seed);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(run.runProgram().scriptEnded);
  EXPECT_NE(
      testing::internal::GetCapturedStderr().find("(damaged: its moves do not lead to its table)"),
      std::string::npos);
  EXPECT_EQ(setAside().size(), 1U);
  EXPECT_EQ(currentGame().userSeat.total, 0);
}

// The state folder cannot be made (a file is in its way), or the disk is full (the temporary file
// leads to /dev/full): one line, once, and the game goes on.
TEST_F(SavedGameTest, AFailedWriteIsSaidOnceAndTheGameGoesOn) {
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[this] { std::ofstream(folder()) << "in the way"; }, "Not a directory"},
      {[this] {
         fs::create_directories(folder());
         fs::create_symlink("/dev/full", folder() / "saved-game.tmp");
       },
       "No space left on device"},
  };
  for (const auto& [prepare, reason] : cases) {
    SCOPED_TRACE(reason);
    fs::remove_all(folder());
    prepare();
    ProgramRun run;
    run.startGame(Seed);
    run.playMoves(3);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(run.runProgram().scriptEnded);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "tolva: the game cannot be saved in " + file().string() + " (" + reason +
                        "); it goes on unsaved\n");
    EXPECT_EQ(currentGame().drawPile.length(), freshDeal(Seed).drawPile.length() - 6);
    EXPECT_FALSE(fs::exists(file()));
  }
}

TEST_F(SavedGameTest, QuitKeepsNoGame) {
  ProgramRun run;
  run.startGame(Seed);
  run.playMoves(1);
  bool keptBeforeQuit = false;
  run.act([&] { keptBeforeQuit = fs::exists(file()); });
  run.chooseMenuItem(GameMenu, 6);
  run.act([&] { run.screen.move(482, 231).press().release(); });
  testing::internal::CaptureStdout();
  EXPECT_FALSE(run.runProgram().scriptEnded);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(keptBeforeQuit);
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(SavedGameTest, NoSaveReadsAndWritesNothing) {
  ProgramRun fresh;
  fresh.startGame(Seed);
  fresh.playMoves(2);
  fresh.capture();
  ASSERT_TRUE(fresh.runProgram({"--no-save"}).scriptEnded);
  EXPECT_FALSE(fs::exists(folder()));

  const std::vector<std::uint8_t> kept = playedGame(Seed + 1, 6).bytes();
  writeFile(kept);
  ProgramRun beside;
  beside.startGame(Seed);
  beside.playMoves(2);
  beside.capture();
  ASSERT_TRUE(beside.runProgram({"--no-save"}).scriptEnded);
  EXPECT_TRUE(beside.shown == fresh.shown);
  EXPECT_EQ(fileBytes(), kept);
}

}  // namespace
}  // namespace tolva
