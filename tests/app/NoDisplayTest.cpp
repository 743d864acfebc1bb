/*
 * Runs the real game in a child process after removing both display variables from the
 * environment. A plain run must fall back to headless and exit 0, while a run asked for a
 * screenshot must exit 1 and leave no image behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Child.h"
#include "TempFolder.h"

namespace {

TEST(NoDisplayTest, WithoutADisplayOneLineSaysSoAndTheGameRunsHeadless) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  TempFolder data;
  Child game({"--data-dir", data.path().string(), "--frames", "5"});
  EXPECT_EQ(game.Wait(), 0);
  const std::string err = game.Stderr();
  EXPECT_NE(err.find("running headless"), std::string::npos) << err;
  // One newline in total means the notice is all that stderr holds.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(NoDisplayTest, AScreenshotWithoutAWindowIsAFailure) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  TempFolder data;
  Child game({"--data-dir", data.path().string(), "--frames", "5", "--screenshot", (data.path() / "x.png").string()});
  EXPECT_EQ(game.Wait(), 1);
  EXPECT_FALSE(std::filesystem::exists(data.path() / "x.png"));
}

}  // namespace
