/*
 * Forks a child that writes rising values to a store and reports each one through a pipe, then
 * kills it with SIGKILL and reopens the file. The last report the parent reads is a lower bound
 * for what must be on disk. The data folder is the only thing carried from the killed process to
 * the check.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "PrefsTestSupport.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PrefsStore.h"

namespace {

// The child writes k = 1, 2, 3, ... and reports each value once SetInt has returned. It never
// returns into the test framework.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dataDir, int reportFd) {
  try {
    auto store = PrefsStore::Open(dataDir);
    for (int i = 1; i <= 10'000'000; ++i) {
      store->SetInt("k", i);
      // Reporting after SetInt is what makes a report proof of a finished write. The exit codes 3,
      // 2 and 0 let the parent tell a child that ended by itself from a killed one.
      if (::write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
    }
  } catch (...) {
    _exit(2);
  }
  _exit(0);
}

// Reads the pipe to the end; returns the last whole value and how many there were.
std::pair<int, int> ReadReports(int fd, int stopAfter, pid_t child) {
  int last = 0;
  int count = 0;
  char buffer[4096];
  std::size_t held = 0;
  bool killed = false;
  for (;;) {
    const ssize_t got = ::read(fd, buffer + held, sizeof buffer - held);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    held += static_cast<std::size_t>(got);
    // A read may end inside a value: with 4-byte ints and 6 bytes held, whole is 4 and the other 2
    // move to the front for the next read.
    const std::size_t whole = held / sizeof(int) * sizeof(int);
    for (std::size_t at = 0; at < whole; at += sizeof(int)) {
      std::memcpy(&last, buffer + at, sizeof(int));
      ++count;
    }
    std::memmove(buffer, buffer + whole, held - whole);
    held -= whole;
    if (!killed && count >= stopAfter) {
      ::kill(child, SIGKILL);  // reports still in the pipe are read after this
      killed = true;
    }
  }
  return {last, count};
}

TEST(PrefsCrashTest, AValueWhoseSetReturnedSurvivesKillNine) {
  Logging::ResetForProcessStart();
  prefs_test::TempDir dir;
  for (int stopAfter : {1, 50, 400}) {
    SCOPED_TRACE(stopAfter);
    // Without this, a large k left by an earlier round could satisfy the check of a later one.
    std::filesystem::remove_all(dir / "data");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      WriteUntilKilled(dir / "data", fds[1]);
    }
    ::close(fds[1]);
    // The parent has closed its own write end by now; otherwise read would never see the end of
    // the pipe once the child is dead.
    const auto [last, count] = ReadReports(fds[0], stopAfter, child);
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own with status " << status;
    ASSERT_GE(count, stopAfter);

    auto store = PrefsStore::Open(dir / "data");
    // The stored value may be ahead of the last report, since the kill can land between SetInt and
    // write.
    EXPECT_GE(store->GetInt("k"), last);
    EXPECT_EQ(Logging::LineCount(), 0u) << "a killed writer leaves a healthy file";
  }
}

}  // namespace
