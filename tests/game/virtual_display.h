#pragma once
// An X server of a test's own (Xvfb) for the tests that run the program in a real window, and the
// X clients (xdotool, xwininfo) the tests run on it.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace tolva {

constexpr int DesktopWidth = 1024;
constexpr int DesktopHeight = 768;

inline bool installed(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The standard output of a shell command.
inline std::string outputOf(const std::string& command) {
  std::string output;
  const std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
  char buffer[256];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
    output += buffer;
  }
  return output;
}

// A screen's pixels as 0xRRGGBB, row by row.
struct ServerScreen {
  std::size_t width = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const {
    return pixels.at(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x));
  }
};

// An X server of the test's own, its screen `width` x `height`, kept in a file the test can read
// (the server's screen image, in the X window dump format). It picks a free display number itself
// and names it on a pipe once it accepts clients; the test ends it politely so that it takes its
// lock file with it, and after a kill removes the lock file and the socket the server could not.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(int width = DesktopWidth, int height = DesktopHeight)
      : screenFolder_(std::filesystem::temp_directory_path() /
                      ("tolva-screen-" + std::to_string(getpid()) + "-" +
                       std::to_string(displaysStarted()++))) {
    std::filesystem::create_directories(screenFolder_);
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
      return;
    }
    const int readEnd = pipeEnds[0];
    const int writeEnd = fcntl(pipeEnds[1], F_DUPFD, 3);  // without close-on-exec for the server
    close(pipeEnds[1]);
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(writeEnd), "-screen", "0",
                                 std::to_string(width) + "x" + std::to_string(height) + "x24",
                                 "-fbdir", screenFolder_.string(), "-nolisten", "tcp"});
    close(writeEnd);
    std::string number;
    pollfd ready{readEnd, POLLIN, 0};
    char letter = 0;
    while (poll(&ready, 1, 10000) == 1 && read(readEnd, &letter, 1) == 1 && letter != '\n') {
      number += letter;
    }
    close(readEnd);
    if (letter != '\n' || number.empty()) {
      server_.reset();
      return;
    }
    number_ = number;
  }
  ~VirtualDisplay() {
    if (server_ != nullptr && !killed_) {
      resume();
      server_->signal(SIGTERM);
      server_->waitFor(std::chrono::seconds(5));
    }
    std::filesystem::remove_all(screenFolder_);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool up() const { return server_ != nullptr; }
  std::string name() const { return ":" + number_; }
  // Kills the server. Its lock file and socket are removed only while the lock still names it:
  // once it is dead, another test's server may take the number (the lock is stale), and its files
  // must stay.
  void kill() {
    server_->signal(SIGKILL);
    server_->waitFor(std::chrono::seconds(5));
    killed_ = true;
    const std::string lock = "/tmp/.X" + number_ + "-lock";
    std::ifstream lockFile(lock);
    long owner = 0;
    lockFile >> owner;
    if (owner == server_->pid()) {
      std::filesystem::remove(lock);
      std::filesystem::remove("/tmp/.X11-unix/X" + number_);
    }
  }
  // Stops the server as a hung one would stand (it reads and answers nothing), and lets it go on.
  void freeze() { server_->signal(SIGSTOP); }
  void resume() { server_->signal(SIGCONT); }
  // Runs an X client (xdotool, xwininfo) on this display and returns what it printed.
  std::string client(const std::string& command) const {
    return outputOf("DISPLAY=" + name() + " " + command + " 2>/dev/null");
  }
  // The screen as the server has it now.
  ServerScreen screen() const {
    std::ifstream file(screenFolder_ / "Xvfb_screen0", std::ios::binary);
    const std::string dump((std::istreambuf_iterator<char>(file)), {});
    const auto field = [&](std::size_t index) {
      std::uint32_t value = 0;
      for (std::size_t byte = 0; byte < 4; ++byte) {
        value = value << 8 | static_cast<unsigned char>(dump.at(index * 4 + byte));
      }
      return value;
    };
    // The dump's header: 25 big-endian words, the name, then the colour table (12 bytes each);
    // then the rows of 32-bit pixels in the machine's order.
    const std::size_t start = field(0) + std::size_t{field(19)} * 12;
    ServerScreen image;
    image.width = field(4);
    const std::size_t height = field(5);
    const std::size_t rowBytes = field(12);
    image.pixels.resize(image.width * height);
    for (std::size_t y = 0; y < height; ++y) {
      std::memcpy(image.pixels.data() + y * image.width, dump.data() + start + y * rowBytes,
                  image.width * 4);
    }
    for (std::uint32_t& pixel : image.pixels) {
      pixel &= 0xFFFFFF;
    }
    return image;
  }

 private:
  static int& displaysStarted() {
    static int count = 0;
    return count;
  }

  std::filesystem::path screenFolder_;
  std::string number_;
  bool killed_ = false;
  std::unique_ptr<ChildProcess> server_;
};

}  // namespace tolva
