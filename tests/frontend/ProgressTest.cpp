/*
 * Checks the level arithmetic and the percent text of the bars with tables of plain numbers, so no
 * engine, store or reset is involved. Level indexes start at 0 while stored counts say how many
 * levels are open, so the newest open level has an index one below the count.
 */
#include <gtest/gtest.h>

#include <climits>

#include "frontend/PercentText.h"
#include "game/Progress.h"

namespace {

struct ClampCase {
  int mode, stored, expected;
};

TEST(ProgressTest, LevelCountsAreHeldBetweenOneAndTheModesCap) {
  // The caps are 25 for modes 1 and 3, 10 for mode 2 and 45 for mode 4. Anything below 1, down to
  // INT_MIN, is raised to 1.
  const ClampCase cases[] = {
      {1, 0, 1},   {2, -3, 1},  {2, 12, 10}, {2, 10, 10},   {2, 3, 3},  {1, 25, 25},
      {1, 30, 25}, {3, 12, 12}, {3, 40, 25}, {4, 50, 45},   {4, 44, 44}, {4, INT_MIN, 1},
      {4, INT_MAX, 45},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Progress::ClampLevelCount(c.mode, c.stored), c.expected) << "mode " << c.mode << " stored " << c.stored;
}

struct WinCase {
  int mode, levelIndex, stored, expected;
};

TEST(ProgressTest, OnlyWinningTheNewestOpenLevelOpensTheNext) {
  // A win counts only when levelIndex + 1 equals the stored count: index 3 with count 4 gives 5.
  // The last row guards the addition, since INT_MAX + 1 wrapped round would equal INT_MIN and pass
  // for a match.
  const WinCase cases[] = {
      {4, 3, 4, 5},    // newest open level won
      {4, 3, 5, 5},    // the same level again
      {4, 1, 5, 5},    // an older level
      {4, 43, 44, 45}, // the last level the wrap reaches
      {4, 44, 45, 46}, // one past it is still accepted
      {4, 45, 46, 46}, // beyond that, nothing
      {1, 23, 24, 25}, {1, 24, 25, 26}, {2, 8, 9, 10}, {3, 8, 9, 10},
      {2, 9, 10, 11},  {2, 10, 11, 11}, {3, 10, 11, 11},
      {0, 0, 1, 1},    // no mode chosen
      {4, INT_MAX, INT_MIN, INT_MIN},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Progress::CountAfterWin(c.mode, c.levelIndex, c.stored), c.expected)
        << "mode " << c.mode << " level " << c.levelIndex << " count " << c.stored;
}

TEST(ProgressTest, ModesOneToThreeOpenFromModeFoursProgress) {
  struct Case {
    int tank4;
    bool open1, open2, open3;
  };
  // The rows sit on both sides of the thresholds 6, 12 and 18.
  const Case cases[] = {{0, false, false, false}, {5, false, false, false}, {6, true, false, false},
                        {11, true, false, false}, {12, true, true, false}, {17, true, true, false},
                        {18, true, true, true},   {45, true, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(Progress::IsModeOpen(1, c.tank4), c.open1) << c.tank4;
    EXPECT_EQ(Progress::IsModeOpen(2, c.tank4), c.open2) << c.tank4;
    EXPECT_EQ(Progress::IsModeOpen(3, c.tank4), c.open3) << c.tank4;
    EXPECT_TRUE(Progress::IsModeOpen(4, c.tank4));
  }
  // Modes outside 1 to 4 stay closed even at full progress.
  EXPECT_FALSE(Progress::IsModeOpen(0, 45));
  EXPECT_FALSE(Progress::IsModeOpen(5, 45));
}

TEST(ProgressTest, NextLevelWrapsPerMode) {
  struct Case {
    int mode, index, next;
  };
  // An index already past the wrap, such as 30 in mode 1, also returns to 0. Mode 0 has no wrap,
  // and negative indexes are just raised by one.
  const Case cases[] = {{1, 22, 23}, {1, 23, 0}, {1, 30, 0}, {2, 7, 8}, {2, 8, 0}, {3, 8, 0},
                        {4, 42, 43}, {4, 43, 0}, {0, 50, 51}, {4, -5, -4}};
  for (const auto& c : cases) EXPECT_EQ(Progress::NextLevelIndex(c.mode, c.index), c.next) << c.mode << "/" << c.index;
}

TEST(ProgressTest, LevelCountKeysNameTheModes) {
  EXPECT_EQ(Progress::LevelCountKey(1), "Tank1");
  EXPECT_EQ(Progress::LevelCountKey(4), "Tank4");
  EXPECT_EQ(Progress::LevelCountKey(0), "");
}

TEST(PercentTextTest, RoundsHalfAwayFromZeroWithTheSignAfterTheNumber) {
  struct Case {
    float fraction;
    const char* text;
  };
  // As floats, 0.445 and 0.005 lie slightly below their decimal values but must still round up to
  // 45% and 1%.
  const Case cases[] = {{0.f, "0%"},      {0.45f, "45%"},  {0.445f, "45%"}, {0.444f, "44%"}, {0.005f, "1%"},
                        {0.99f, "99%"},   {1.f, "100%"},   {-0.005f, "-1%"}, {-0.45f, "-45%"},
                        {0.125f, "13%"}};
  for (const auto& c : cases) EXPECT_EQ(PercentText(c.fraction), c.text) << c.fraction;
}

TEST(PercentTextTest, AFillSummedFromFrameStepsShowsTheValueItStandsFor) {
  float v = 0;
  // The float sum may land a little off 0.45, and cutting off the decimals instead of rounding
  // could then show 44%.
  for (int i = 0; i < 81; ++i) v += (1.f / 60) / 3;  // 81 frames of a 3-second bar: 0.45
  EXPECT_EQ(PercentText(v), "45%");
}

}  // namespace
