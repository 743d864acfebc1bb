#include "sdk/DesktopBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/log/Logging.h"

extern char** environ;

void OpenInDesktopBrowser(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Logging::Log("Could not start xdg-open: " + std::string(std::strerror(error)));
    return;
  }
  // Reaped off the main thread so a slow opener never holds a frame.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}
