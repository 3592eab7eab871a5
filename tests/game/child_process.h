#pragma once
// The built program (or a helper such as Xvfb) run as a process of its own, for the faults that
// only a real process shows: lost output, a lost display, signals, memory failing below the
// program. Standard output and standard error go to files the test reads afterwards. Each child
// keeps its saved games in a state directory of its own, removed with it, unless the test names
// XDG_STATE_HOME itself.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tolva {

// Where the child's standard output goes.
enum class ChildOutput { Captured, DevFull, Closed };

// How a child ended: its exit status, or the signal that ended it.
struct ChildEnd {
  std::optional<int> status;
  std::optional<int> signal;
};

class ChildProcess {
 public:
  ChildProcess(std::vector<std::string> arguments,
               const std::vector<std::pair<std::string, std::string>>& environment = {},
               ChildOutput output = ChildOutput::Captured) {
    const std::string base =
        std::filesystem::temp_directory_path() /
        ("tolva-child-" + std::to_string(getpid()) + "-" + std::to_string(sequence()++));
    outPath_ = base + ".out";
    errPath_ = base + ".err";
    statePath_ = base + ".state";
    pid_ = fork();
    if (pid_ == 0) {
      setenv("XDG_STATE_HOME", statePath_.c_str(), 1);
      for (const auto& [name, value] : environment) {
        if (value.empty()) {
          unsetenv(name.c_str());
        } else {
          setenv(name.c_str(), value.c_str(), 1);
        }
      }
      redirect(STDERR_FILENO, errPath_.c_str());
      if (output == ChildOutput::Captured) {
        redirect(STDOUT_FILENO, outPath_.c_str());
      } else if (output == ChildOutput::DevFull) {
        redirect(STDOUT_FILENO, "/dev/full");
      } else {
        close(STDOUT_FILENO);
      }
      std::vector<char*> argv;
      argv.reserve(arguments.size() + 1);
      for (std::string& argument : arguments) {
        argv.push_back(argument.data());
      }
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
  }
  ~ChildProcess() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove(outPath_);
    std::filesystem::remove(errPath_);
    std::error_code ignored;
    std::filesystem::remove_all(statePath_, ignored);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  void signal(int number) const { kill(pid_, number); }

  // Waits for the end, at most `limit`; nothing if the child still runs then.
  std::optional<ChildEnd> waitFor(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        ended_ = true;
        ChildEnd end;
        if (WIFEXITED(raw)) {
          end.status = WEXITSTATUS(raw);
        } else if (WIFSIGNALED(raw)) {
          end.signal = WTERMSIG(raw);
        }
        return end;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        return std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::string out() const { return contents(outPath_); }
  std::string err() const { return contents(errPath_); }

 private:
  static int& sequence() {
    static int next = 0;
    return next;
  }
  static void redirect(int descriptor, const char* path) {
    const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, descriptor);
    close(file);
  }
  static std::string contents(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  pid_t pid_ = -1;
  bool ended_ = false;
  std::string outPath_;
  std::string errPath_;
  std::string statePath_;
};

}  // namespace tolva
