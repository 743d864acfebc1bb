#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// An X server for the window tests: the desktop's own when DISPLAY is set, else a private Xvfb
// started for this test process and stopped with it. `Ready` says why not when neither can be had,
// so the tests skip with that sentence.
class XServer {
 public:
  static XServer& Get() {
    static XServer server;
    return server;
  }
  bool Ready(std::string& why) const {
    why = why_;
    return why_.empty();
  }
  ~XServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }

 private:
  XServer() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) return;
    int ready[2];
    if (::pipe(ready) != 0) {
      why_ = "no pipe for Xvfb";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    while (::poll(&p, 1, 15000) > 0) {
      char c;
      if (::read(ready[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(ready[0]);
    if (number.empty()) {
      why_ = "no X server: DISPLAY is unset and Xvfb could not be started (scripts/setup installs xvfb)";
      return;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
  }

  pid_t pid_ = -1;
  std::string why_;
};
