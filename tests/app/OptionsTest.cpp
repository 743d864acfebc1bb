/*
 * Checks how command-line text becomes Options. ParseWindowSize is tried alone on good and
 * malformed sizes, then whole command lines go through ParseOptions, where an empty result means
 * carry on and a value means the start is over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

std::optional<int> Parse(std::vector<std::string> args, Options& out) {
  // Slot zero of argv is the program's own name, so it goes in front of the arguments. The
  // insertion has to come before the pointers are gathered, because it may move the strings they
  // point into.
  args.insert(args.begin(), "redmarch");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(OptionsTest, TheWindowSizeIsWidthByHeightAndNoSmallerThanTheGameLaysOutIn) {
  struct Case {
    const char* text;
    bool ok;
    int width, height;
  } cases[] = {
      {"1920x1080", true, 1920, 1080},
      {"480x270", true, 480, 270},  // the smallest
      {"479x270", false, 0, 0},
      {"480x269", false, 0, 0},
      {"800X600", false, 0, 0},
      {"800x", false, 0, 0},
      {"x600", false, 0, 0},
      {"800x600x2", false, 0, 0},
      {" 800x600", false, 0, 0},
      {"-800x600", false, 0, 0},
      {"99999999999x600", false, 0, 0},
  };
  for (const Case& c : cases) {
    // Both start at zero and rejected text is expected to leave them there, so a half-parsed
    // "800x" must not store 800.
    int w = 0, h = 0;
    EXPECT_EQ(ParseWindowSize(c.text, w, h), c.ok) << c.text;
    EXPECT_EQ(w, c.width) << c.text;
    EXPECT_EQ(h, c.height) << c.text;
  }
}

TEST(OptionsTest, WindowFrameCapAndTouchReachTheOptionsAndBadValuesStopTheStart) {
  Options o;
  EXPECT_EQ(Parse({"--window", "1024x600", "--fps", "30", "--touch"}, o), std::nullopt);
  EXPECT_EQ(o.windowWidth, 1024);
  EXPECT_EQ(o.windowHeight, 600);
  EXPECT_EQ(o.fps, 30);
  EXPECT_TRUE(o.touch);

  Options defaults;
  EXPECT_EQ(Parse({}, defaults), std::nullopt);
  EXPECT_EQ(defaults.windowWidth, 1280);
  EXPECT_EQ(defaults.windowHeight, 720);
  EXPECT_EQ(defaults.fps, std::nullopt);
  EXPECT_FALSE(defaults.touch);

  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--window", "big"}, {"--fps", "0"}, {"--fps", "x"}}) {
    Options b;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // Both streams are captured, so the complaint may appear on either one.
    EXPECT_NE(Parse(bad, b), std::nullopt) << bad[0] << " " << bad[1];
    const std::string said = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find(bad[0]), std::string::npos) << "the complaint names the option: " << said;
  }
}

}  // namespace
