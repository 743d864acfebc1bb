/*
 * Checks how web addresses are opened: which ones Device::OpenURL accepts, what it records and
 * logs, and how the desktop opener hands an address to another program. Device, the log and the
 * environment are shared by the whole process, so the fixture resets state before each of its
 * tests and clears Device afterwards. The fixture's tests stop at a lambda or at no opener at all,
 * while the last test starts a real child process through a changed PATH.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ProcessStart.h"
#include "engine/log/Logging.h"
#include "sdk/DesktopBrowser.h"
#include "sdk/Device.h"

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  DeviceTest() { ProcessStart::ResetAll(); }
  // An opener set by a test may capture that test's locals by reference. They are gone once the
  // body ends, so the opener has to go as well.
  ~DeviceTest() override { Device::ResetForProcessStart(); }
};

TEST_F(DeviceTest, OnlyWebAddressesAreHandedToTheBrowser) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://redmarch.example/privacy", true},
      {"http://redmarch.example", true},
      {"HTTPS://REDMARCH.EXAMPLE/P", true},
      {"https://a.example/?q=$(reboot)&x=`id`", true},  // odd but harmless: no shell ever sees it
      {"", false},
      {"redmarch.example/privacy", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://a.example", false},
      {"https://", false},
      {"https:///path", false},
      {"https://a.example/x y", false},
      {"https://a.example/\n--help", false},
      {"-https://a.example", false},
  };
  std::vector<std::string> handed;
  Device::SetOpener([&](const std::string& url) { handed.push_back(url); });
  for (const Case& c : cases) {
    handed.clear();
    EXPECT_EQ(Device::OpenURL(c.url), c.opened) << c.url;
    EXPECT_EQ(handed.size(), c.opened ? 1u : 0u) << c.url;
    if (c.opened) {
      // The address is passed on unchanged: the one in capitals arrives in capitals.
      EXPECT_EQ(handed.front(), c.url);
    }
  }
}

TEST_F(DeviceTest, ARefusedAddressIsLoggedAndDoesNotReplaceTheLastOpenedOne) {
  ASSERT_TRUE(Device::OpenURL("https://redmarch.example/privacy"));
  EXPECT_FALSE(Device::OpenURL("file:///etc/passwd"));
  EXPECT_EQ(Device::lastOpenedUrl(), "https://redmarch.example/privacy");
  EXPECT_TRUE(Logging::Contains("Refused to open \"file:///etc/passwd\": only http and https addresses are opened"));
}

// The result says that the address was accepted, not that anything displayed it.
TEST_F(DeviceTest, WithoutAnOpenerTheAddressIsOnlyRecorded) {
  EXPECT_TRUE(Device::OpenURL("https://redmarch.example/a"));
  EXPECT_EQ(Device::lastOpenedUrl(), "https://redmarch.example/a");
}

// The desktop opener is started directly with the address as its one argument: a stand-in
// xdg-open on PATH writes down the arguments it got.
TEST(DesktopBrowserTest, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
  const auto folder = std::filesystem::temp_directory_path() / ("redmarch-opener-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto record = folder / "args";
  {
    std::ofstream script(folder / "xdg-open");
    // The script writes to a .tmp file and renames it at the end. The wait below looks only for
    // the final name, so it cannot read a half-written record. Each argument gets its own line, so
    // a split address would show as several.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record.string() << ".tmp\"\n"
           << "mv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
  }
  std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

  // A shell would run the $(touch ...) and create "pwned", and would split the text at the space
  // and the semicolon.
  const std::string url = "https://a.example/?q=$(touch " + (folder / "pwned").string() + ")&b=c;d";
  Logging::ResetForProcessStart();
  OpenInDesktopBrowser(url);
  ::setenv("PATH", oldPath.c_str(), 1);
  // The child may still be running when the call returns, so this waits up to 500 times 10 ms, or
  // 5 seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a real child process, not game time
  ASSERT_TRUE(std::filesystem::exists(record)) << "the opener never ran";
  std::ifstream in(record);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
  std::filesystem::remove_all(folder);
}

}  // namespace
