#pragma once
// Where the game in progress is kept between runs: one small file under the XDG state directory
// on the desktop ($XDG_STATE_HOME/tolva/saved-game, by default ~/.local/state/tolva/), the page's
// local storage in the browser. The store moves bytes only; game/saved_game.h says what they mean.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolva {

class SavedGameStore {
 public:
  virtual ~SavedGameStore() = default;
  // The saved bytes, none when no game is kept. Never more than `limit` + 1 bytes: a longer file
  // is no saved game anyway.
  virtual std::optional<std::vector<std::uint8_t>> read(std::size_t limit) = 0;
  // Replaces the kept game whole, never leaving half of it; false, with the reason in `why`, when
  // that failed (the old game is then still there).
  virtual bool write(std::span<const std::uint8_t> bytes, std::string& why) = 0;
  // Keeps the saved game under another name, where nothing reads it, and says where.
  virtual std::string setAside() = 0;
  // No game is kept any more.
  virtual void remove() = 0;
  // Where the game is kept, for the player's messages.
  virtual std::string where() const = 0;
  // One line for the player: standard error on the desktop, the console in the browser.
  virtual void tell(const std::string& line) = 0;
};

// The store of this build: the file under the state directory, or the page's local storage. None
// when the desktop has no home to keep it in.
std::unique_ptr<SavedGameStore> openSavedGameStore();

// The desktop's store in `directory` (the tolva folder of the state directory), created when the
// first game is written.
std::unique_ptr<SavedGameStore> savedGameFileStore(const std::filesystem::path& directory);

// The tolva folder of the XDG state directory for these values of XDG_STATE_HOME and HOME (either
// may be absent); none when neither gives an absolute path.
std::optional<std::filesystem::path> stateDirectory(const char* stateHome, const char* home);

}  // namespace tolva
