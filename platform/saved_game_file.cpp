// The desktop's store: the file "saved-game" in the tolva folder of the XDG state directory,
// replaced by writing "saved-game.tmp", flushing it to the disk and renaming it over the old one.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <system_error>

#include "platform/saved_game_store.h"

namespace tolva {

namespace {

namespace fs = std::filesystem;

constexpr const char* FileName = "saved-game";
constexpr const char* TemporaryName = "saved-game.tmp";

std::string reasonOf(int error) {
  return std::strerror(error);
}

// Loops because write may take fewer bytes than asked. An interrupted call is retried, and a zero
// or failed write stops with errno left for the caller's reason.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The temporary file holds `bytes` on the disk, or `why` says what failed.
bool writeTemporary(const fs::path& temporary, std::span<const std::uint8_t> bytes,
                    std::string& why) {
  // O_TRUNC drops whatever an earlier failed save left; mode 0600 keeps the file to its owner.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = reasonOf(errno);
    return false;
  }
  // The fsync comes before the rename, so the new contents are on the disk before they replace the
  // old file.
  bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (!written) {
    why = reasonOf(errno);
  }
  // A close failure counts only when writing succeeded, so the first failure's reason is the one
  // kept.
  if (::close(fd) != 0 && written) {
    why = reasonOf(errno);
    written = false;
  }
  return written;
}

// The rename itself reaches the disk with the folder's entry.
void flushDirectory(const fs::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// UTC to the second, digits only, so names of set-aside files sort by time.
std::string timeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

class FileStore final : public SavedGameStore {
 public:
  explicit FileStore(fs::path directory) : directory_(std::move(directory)) {}

  // Reads at most limit + 1 bytes, so a result longer than limit shows the file is too long. A
  // missing file gives nullopt; one that exists but cannot be opened gives an empty vector.
  std::optional<std::vector<std::uint8_t>> read(std::size_t limit) override {
    std::ifstream in(file(), std::ios::binary);
    if (!in) {
      std::error_code error;
      if (!fs::exists(file(), error)) {
        return std::nullopt;
      }
      return std::vector<std::uint8_t>();
    }
    std::vector<std::uint8_t> bytes(limit + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
  }

  bool write(std::span<const std::uint8_t> bytes, std::string& why) override {
    std::error_code error;
    fs::create_directories(directory_, error);
    if (error) {
      why = error.message();
      return false;
    }
    const fs::path temporary = directory_ / TemporaryName;
    // On any failure the temporary is unlinked, and the old file stays as it was.
    if (!writeTemporary(temporary, bytes, why)) {
      ::unlink(temporary.c_str());
      return false;
    }
    if (::rename(temporary.c_str(), file().c_str()) != 0) {
      why = reasonOf(errno);
      ::unlink(temporary.c_str());
      return false;
    }
    flushDirectory(directory_);
    return true;
  }

  // Appends .damaged- and the time, then -2, -3 and so on while that name is taken. Returns where
  // the file now is: the new name, or its old path when the rename failed.
  std::string setAside() override {
    const std::string base = file().string() + ".damaged-" + timeStamp();
    fs::path aside = base;
    std::error_code error;
    for (int n = 2; fs::exists(aside, error); ++n) {
      aside = base + "-" + std::to_string(n);
    }
    fs::rename(file(), aside, error);
    return error ? file().string() : aside.string();
  }

  // Both unlinks ignore failure, a missing file included.
  void remove() override {
    ::unlink(file().c_str());
    ::unlink((directory_ / TemporaryName).c_str());
  }

  std::string where() const override { return file().string(); }

  void tell(const std::string& line) override { std::cerr << line << std::endl; }

 private:
  fs::path file() const { return directory_ / FileName; }

  fs::path directory_;
};

}  // namespace

// A relative XDG_STATE_HOME is passed over for HOME/.local/state; with neither set to an absolute
// path there is no directory.
std::optional<fs::path> stateDirectory(const char* stateHome, const char* home) {
  if (stateHome != nullptr && fs::path(stateHome).is_absolute()) {
    return fs::path(stateHome) / "tolva";
  }
  if (home != nullptr && fs::path(home).is_absolute()) {
    return fs::path(home) / ".local" / "state" / "tolva";
  }
  return std::nullopt;
}

std::unique_ptr<SavedGameStore> savedGameFileStore(const fs::path& directory) {
  return std::make_unique<FileStore>(directory);
}

// nullptr when neither variable gives an absolute path; the store is made without touching the
// disk.
std::unique_ptr<SavedGameStore> openSavedGameStore() {
  const auto directory = stateDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  if (!directory) {
    return nullptr;
  }
  return savedGameFileStore(*directory);
}

}  // namespace tolva
