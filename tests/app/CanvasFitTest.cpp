#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "app/CanvasFit.h"

namespace {

struct FitCase {
  const char* shape;
  float width, height;                // the window
  float scale, canvasWidth, canvasHeight;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.shape; }

class CanvasFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasFitTest, TheCanvasTakesTheWindowsShapeAroundTheWholeDesign) {
  const FitCase c = GetParam();
  const CanvasFit fit = CanvasFit::For(c.width, c.height);
  EXPECT_NEAR(fit.scale, c.scale, 1e-5);
  EXPECT_NEAR(fit.width, c.canvasWidth, 1e-2);
  EXPECT_NEAR(fit.height, c.canvasHeight, 1e-2);

  // One side keeps the design's length and the other grows: the design fits whole.
  EXPECT_GE(fit.width, kCanvasWidth - 1e-3f);
  EXPECT_GE(fit.height, kCanvasHeight - 1e-3f);
  EXPECT_TRUE(std::abs(fit.width - kCanvasWidth) < 1e-3f || std::abs(fit.height - kCanvasHeight) < 1e-3f);

  // No bars: the canvas covers the window to its edges, corner to corner.
  const UiRect area = fit.CanvasArea();
  EXPECT_NEAR(area.x, 0, 1e-3);
  EXPECT_NEAR(area.y, 0, 1e-3);
  EXPECT_NEAR(area.width, c.width, 1e-2);
  EXPECT_NEAR(area.height, c.height, 1e-2);
  const Vector2 far = fit.ToCanvas({c.width, c.height});
  EXPECT_NEAR(far.x, fit.width, 1e-2);
  EXPECT_NEAR(far.y, fit.height, 1e-2);

  // A widget's rectangle on screen and a click in it agree both ways.
  const UiRect agree{740, 800, 420, 100};
  const UiRect onScreen = fit.ToWindow(agree);
  const Vector2 inside = fit.ToCanvas({onScreen.x + 1, onScreen.y + onScreen.height - 1});
  const Vector2 outside = fit.ToCanvas({onScreen.x - 1, onScreen.y});
  EXPECT_TRUE(agree.Contains(inside));
  EXPECT_FALSE(agree.Contains(outside));
}

INSTANTIATE_TEST_SUITE_P(
    WindowShapes, CanvasFitTest,
    ::testing::Values(FitCase{"reference", 1920, 1080, 1, 1920, 1080},
                      FitCase{"default_window", 1280, 720, 2.f / 3, 1920, 1080},
                      FitCase{"16x9_4k", 3840, 2160, 2, 1920, 1080},
                      // wider than 16:9: the height stays 1080 and the canvas widens
                      FitCase{"20x9", 2400, 1080, 1, 2400, 1080},
                      FitCase{"21x9", 2560, 1080, 1, 2560, 1080},
                      // narrower: the width stays 1920 and the canvas grows taller
                      FitCase{"4x3", 1024, 768, 1024.f / 1920, 1920, 1440},
                      FitCase{"1x1", 800, 800, 800.f / 1920, 1920, 1920},
                      FitCase{"portrait_9x19_5", 1080, 2340, 1080.f / 1920, 1920, 4160}),
    [](const auto& info) { return std::string(info.param.shape); });

TEST(CanvasFitTest, AWindowWithNoSizeKeepsTheDesign) {
  for (const auto& [w, h] : {std::pair{0.f, 0.f}, std::pair{800.f, 0.f}, std::pair{-5.f, 300.f}}) {
    const CanvasFit fit = CanvasFit::For(w, h);
    EXPECT_FLOAT_EQ(fit.scale, 1);
    EXPECT_FLOAT_EQ(fit.width, kCanvasWidth);
    EXPECT_FLOAT_EQ(fit.height, kCanvasHeight);
  }
}

}  // namespace
