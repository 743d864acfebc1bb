#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"

namespace {

// Runs `frames` frames that each take `work` seconds of their own (drawing, and the swap's wait
// where the display holds it), sleeping as the pacer says; returns each frame's length.
std::vector<double> Frames(FramePacer& pacer, int frames, double work, double& now) {
  std::vector<double> lengths;
  for (int i = 0; i < frames; ++i) {
    const double start = now;
    now += work;
    now += pacer.AfterFrame(now);
    lengths.push_back(now - start);
  }
  return lengths;
}

double Average(const std::vector<double>& v, std::size_t from) {
  double sum = 0;
  for (std::size_t i = from; i < v.size(); ++i) sum += v[i];
  return sum / static_cast<double>(v.size() - from);
}

TEST(FramePacerTest, FramesComeAtTheDisplaysRateOrTheCapWithoutSpinning) {
  struct Case {
    const char* row;
    int cap, refreshHz;
    bool vsync;
    double work;  // a frame's own length
    double expected;
    bool sleeping;
  } cases[] = {
      {"vsync holds the frames at 60 Hz", 0, 60, true, 1.0 / 60, 1.0 / 60, false},
      {"vsync taken but never waited for (a virtual display)", 0, 60, true, 0.001, 1.0 / 60, true},
      {"no vsync, and the display does not say its rate", 0, 0, false, 0.001, 1.0 / 60, true},
      {"no vsync on a 144 Hz display", 0, 144, false, 0.001, 1.0 / 144, true},
      {"a cap below the display's rate", 30, 60, true, 1.0 / 60, 1.0 / 30, true},
      {"a cap above what vsync lets through", 120, 60, true, 1.0 / 60, 1.0 / 60, true},
      {"frames slower than the cap are not held back", 60, 60, false, 0.05, 0.05, true},
  };
  for (const Case& c : cases) {
    FramePacer pacer(c.cap, c.refreshHz, c.vsync);
    double now = 1000;
    const std::vector<double> lengths = Frames(pacer, 200, c.work, now);
    // Past the frames it watches before it trusts or distrusts the display.
    EXPECT_NEAR(Average(lengths, FramePacer::kWatchedFrames + 1), c.expected, 1e-6) << c.row;
    EXPECT_EQ(pacer.sleeping(), c.sleeping) << c.row;
  }
}

TEST(FramePacerTest, ALateFrameIsNotMadeUpByHurryingTheNextOnes) {
  FramePacer pacer(60, 60, false);
  double now = 0;
  Frames(pacer, 10, 0.001, now);
  Frames(pacer, 1, 0.25, now);  // a stall
  for (double length : Frames(pacer, 10, 0.001, now)) EXPECT_NEAR(length, 1.0 / 60, 1e-9);
}

}  // namespace
