// The browser's store: the page's local storage, one item holding the saved game's bytes in
// base64. Storage that is full, switched off or refused fails a write; it never stops the game.

#include <emscripten.h>

#include "platform/saved_game_store.h"

namespace tolva {

namespace {

// The page's side: each function answers -1 (or 0 for a failed write) when the storage refuses.
// clang-format off
EM_JS(int, tolva_storage_read, (unsigned char* buffer, int capacity), {
  var text = null;
  try {
    text = window.localStorage.getItem("tolva-saved-game");
  } catch (e) {
    return -1;
  }
  if (text === null) return -1;
  var bytes = "";
  try {
    bytes = atob(text);
  } catch (e) {
    return 0;
  }
  var n = Math.min(bytes.length, capacity);
  for (var i = 0; i < n; ++i) HEAPU8[buffer + i] = bytes.charCodeAt(i);
  return n;
});

EM_JS(int, tolva_storage_write, (const unsigned char* data, int length), {
  try {
    var text = "";
    for (var i = 0; i < length; ++i) text += String.fromCharCode(HEAPU8[data + i]);
    window.localStorage.setItem("tolva-saved-game", btoa(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, tolva_storage_set_aside, (), {
  try {
    var text = window.localStorage.getItem("tolva-saved-game");
    window.localStorage.removeItem("tolva-saved-game");
    if (text !== null) window.localStorage.setItem("tolva-saved-game-damaged", text);
  } catch (e) {
  }
});

EM_JS(void, tolva_storage_remove, (), {
  try {
    window.localStorage.removeItem("tolva-saved-game");
  } catch (e) {
  }
});

EM_JS(void, tolva_console_warn, (const char* line), {
  console.warn(UTF8ToString(line));
});
// clang-format on

class PageStore final : public SavedGameStore {
 public:
  std::optional<std::vector<std::uint8_t>> read(std::size_t limit) override {
    std::vector<std::uint8_t> bytes(limit + 1);
    const int n = tolva_storage_read(bytes.data(), static_cast<int>(bytes.size()));
    if (n < 0) {
      return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(n));
    return bytes;
  }

  bool write(std::span<const std::uint8_t> bytes, std::string& why) override {
    if (tolva_storage_write(bytes.data(), static_cast<int>(bytes.size())) == 0) {
      why = "the storage is full or switched off";
      return false;
    }
    return true;
  }

  std::string setAside() override {
    tolva_storage_set_aside();
    return "tolva-saved-game-damaged";
  }

  void remove() override { tolva_storage_remove(); }

  std::string where() const override { return "the page's local storage"; }

  void tell(const std::string& line) override { tolva_console_warn(line.c_str()); }
};

}  // namespace

std::unique_ptr<SavedGameStore> openSavedGameStore() {
  return std::make_unique<PageStore>();
}

}  // namespace tolva
