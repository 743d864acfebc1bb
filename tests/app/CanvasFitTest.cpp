#include <gtest/gtest.h>

#include <string>

#include "app/CanvasFit.h"

namespace {

struct FitCase {
  float width, height;
  float scale, offsetX, offsetY;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class CanvasFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasFitTest, TheCanvasFitsEvenlyAndCentred) {
  const FitCase c = GetParam();
  const CanvasFit fit = CanvasFit::For(c.width, c.height);
  EXPECT_NEAR(fit.scale, c.scale, 1e-5);
  EXPECT_NEAR(fit.offsetX, c.offsetX, 1e-3);
  EXPECT_NEAR(fit.offsetY, c.offsetY, 1e-3);

  // A widget's rectangle on screen and a click in it agree both ways.
  const UiRect agree{740, 800, 420, 100};
  const UiRect onScreen = fit.ToWindow(agree);
  const Vector2 inside = fit.ToCanvas({onScreen.x + 1, onScreen.y + onScreen.height - 1});
  const Vector2 outside = fit.ToCanvas({onScreen.x - 1, onScreen.y});
  EXPECT_TRUE(agree.Contains(inside));
  EXPECT_FALSE(agree.Contains(outside));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, CanvasFitTest,
                         ::testing::Values(FitCase{1920, 1080, 1, 0, 0},     // the reference size
                                           FitCase{1280, 720, 2.f / 3, 0, 0}, // the default window
                                           FitCase{1000, 1000, 1000.f / 1920, 0, (1000 - 1080 * 1000.f / 1920) / 2},
                                           FitCase{2560, 1080, 1, 320, 0},    // wide: bars at the sides
                                           FitCase{3840, 2160, 2, 0, 0}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

TEST(CanvasFitTest, TheBarsLieOutsideTheCanvas) {
  const CanvasFit fit = CanvasFit::For(2560, 1080);
  const Vector2 inBar = fit.ToCanvas({100, 540});
  EXPECT_LT(inBar.x, 0);
  const UiRect area = fit.CanvasArea();
  EXPECT_FLOAT_EQ(area.x, 320);
  EXPECT_FLOAT_EQ(area.width, 1920);
}

TEST(CanvasFitTest, AWindowWithNoSizeDoesNotDivideByZero) {
  const CanvasFit fit = CanvasFit::For(0, 0);
  EXPECT_FLOAT_EQ(fit.scale, 1);
}

}  // namespace
