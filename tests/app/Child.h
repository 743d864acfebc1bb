#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The real redmarch executable, started with pipes on its stdin, stdout and stderr.
class Child {
 public:
  explicit Child(std::vector<std::string> args) {
    std::string exe = BinDir() + "/redmarch";
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
      std::vector<char*> argv;
      argv.push_back(exe.data());
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(exe.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    errFromChild_ = err[0];
  }
  ~Child() {
    CloseInput();
    if (pid_ > 0 && !waited_) Wait();
    ::close(fromChild_);
    ::close(errFromChild_);
  }

  void Send(const std::string& line) {
    std::string l = line + "\n";
    ssize_t written = ::write(toChild_, l.data(), l.size());
    (void)written;
  }
  // One line of stdout, without its newline; empty at end of output.
  std::string ReadLine() {
    std::string line;
    char c;
    while (::read(fromChild_, &c, 1) == 1) {
      if (c == '\n') return line;
      line += c;
    }
    return line;
  }
  std::string ReadAll(int fd) {
    std::string all;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) all.append(buf, static_cast<std::size_t>(n));
    return all;
  }
  std::string RestOfStdout() { return ReadAll(fromChild_); }
  std::string Stderr() { return ReadAll(errFromChild_); }
  void CloseInput() {
    if (toChild_ >= 0) ::close(toChild_);
    toChild_ = -1;
  }
  // Ends it at once, as a phone's kill does: no handler runs, nothing is flushed or closed.
  void Kill() {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  // Exit status, or -1 when it did not exit normally.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  // ctest names the folder the game was built into; a plain run of a test binary looks beside
  // itself, where the build puts the game too.
  static std::string BinDir() {
    if (const char* dir = std::getenv("REDMARCH_BIN_DIR")) return dir;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
  }

  pid_t pid_ = -1;
  int toChild_ = -1, fromChild_ = -1, errFromChild_ = -1;
  bool waited_ = false;
};
