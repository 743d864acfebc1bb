/*
 * Drives a thumbnail strip through a fake mouse button and a scrollbar value, and checks snapping
 * and scaling frame by frame. Each test opens a strip of a chosen size, holds or releases the
 * pointer, steps frames, then reads the bar, the stored scroll position and the child scales.
 * While held, the bar's value is copied into scroll_pos; once released, the bar is eased towards
 * the snap point nearest to that position.
 */
#include <gmock/gmock.h>

#include <string>

#include "FrontendFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/Scrollbar.h"
#include "frontend/SwipeGuns.h"

namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::Pointwise;

// A strip of `thumbnails` children (11 in the shop: snap points every 0.1).
class SwipeGunsTest : public FrontendTest {
 protected:
  // Input state is shared by the whole process, so it is cleared on both sides of a test to keep a
  // held button from leaking into the next.
  SwipeGunsTest() { Input::ResetForProcessStart(); }
  ~SwipeGunsTest() override { Input::ResetForProcessStart(); }

  // The scene name carries the count, so one test can open strips of different sizes in turn. The
  // children are added before SwipeGuns, so they are all there when it first runs, and the frame
  // after booting gives it that first run.
  void Open(int thumbnails) {
    const std::string name = "Strip" + std::to_string(thumbnails);
    Scene(name, [this, thumbnails](::Scene& s) {
      bar = s.CreateRoot("scrollerguns")->AddComponent<Scrollbar>();
      content = s.CreateRoot("Content");
      for (int i = 0; i < thumbnails; ++i) content->AddChild("Thumbnail" + std::to_string(i));
      swipe = content->AddComponent<SwipeGuns>();
      swipe->scrollbar = &bar->gameObject();
    });
    engine.Boot(engine.SceneIndex(name));
    Frames(1);
  }
  // The opening frame already sizes the thumbnails; easing is checked from rest.
  void RestScales() {
    for (const auto& child : content->children()) child->transform().localScale = Vector3::one();
  }
  Vector3 Scale(int i) const { return content->children()[i]->transform().localScale; }
  void Hold(bool held) { Input::SetMouseButton(0, held); }

  Scrollbar* bar = nullptr;
  GameObject* content = nullptr;
  SwipeGuns* swipe = nullptr;
};

TEST_F(SwipeGunsTest, SnapPointsSpreadEvenlyOverTheChildren) {
  Open(11);
  EXPECT_THAT(swipe->pos, Pointwise(FloatEq(), std::vector<float>{0, .1f, .2f, .3f, .4f, .5f, .6f,
                                                                  .7f, .8f, .9f, 1.f}));
  EXPECT_EQ(SwipeGuns::Instance, swipe);
}

TEST_F(SwipeGunsTest, LetGoTheBarEasesATenthOfTheWayToTheNearestPointEachFrame) {
  Open(11);
  Hold(true);
  bar->SetValue(0.33f);
  Frames(1);
  EXPECT_FLOAT_EQ(swipe->scroll_pos, 0.33f);
  EXPECT_FLOAT_EQ(bar->value(), 0.33f) << "a held bar goes where the finger puts it";

  Hold(false);
  Frames(1);
  // The nearest point to 0.33 is 0.3, and a tenth of the gap of 0.03 is 0.003, giving 0.327. The
  // next frame takes a tenth of the remaining 0.027, giving 0.3243.
  EXPECT_NEAR(bar->value(), 0.327f, 1e-6);
  Frames(1);
  EXPECT_NEAR(bar->value(), 0.3243f, 1e-6);
  Frames(200);
  EXPECT_NEAR(bar->value(), 0.3f, 1e-5);
  EXPECT_FLOAT_EQ(swipe->scroll_pos, 0.33f) << "only a held pointer updates it";
}

TEST_F(SwipeGunsTest, WhileHeldTheBarIsFollowedNotPulled) {
  Open(11);
  Hold(true);
  // None of these values is a snap point, so any pull would show: 0.46 would move towards 0.5, for
  // instance.
  for (float v : {0.05f, 0.46f, 0.81f}) {
    bar->SetValue(v);
    Frames(1);
    EXPECT_FLOAT_EQ(swipe->scroll_pos, v);
    EXPECT_FLOAT_EQ(bar->value(), v);
  }
}

TEST_F(SwipeGunsTest, TheCentredThumbnailGrowsAndTheOthersShrinkFlat) {
  Open(11);
  Hold(true);
  bar->SetValue(0.72f);  // nearest point 0.7: thumbnail 7
  RestScales();
  Frames(1);
  // From a scale of 1, a tenth of the way to 1.3 is 1.03, and a tenth of the way to 0.9 is 0.99.
  // Depth isn't eased but drops to 0 in the first frame.
  EXPECT_FLOAT_EQ(Scale(7).x, 1.03f);
  EXPECT_FLOAT_EQ(Scale(7).y, 1.03f);
  EXPECT_FLOAT_EQ(Scale(7).z, 0.f);
  EXPECT_FLOAT_EQ(Scale(0).x, 0.99f);
  EXPECT_FLOAT_EQ(Scale(0).z, 0.f);

  Frames(200);
  EXPECT_NEAR(Scale(7).x, 1.3f, 1e-4);
  for (int i : {0, 6, 8, 10}) EXPECT_NEAR(Scale(i).y, 0.9f, 1e-4) << i;
}

TEST_F(SwipeGunsTest, TwoThumbnailsSnapToEitherEnd) {
  Open(2);
  EXPECT_THAT(swipe->pos, ElementsAre(0.f, 1.f));
  Hold(true);
  // With points at 0 and 1 the halfway mark is 0.5, so 0.6 belongs to the far end.
  bar->SetValue(0.6f);
  Frames(1);
  Hold(false);
  Frames(300);
  EXPECT_NEAR(bar->value(), 1.f, 1e-5);
  EXPECT_NEAR(Scale(1).x, 1.3f, 1e-4);
  EXPECT_NEAR(Scale(0).x, 0.9f, 1e-4);
}

// One thumbnail has no spacing to divide by: it sits at 0 and nothing is pulled or resized.
TEST_F(SwipeGunsTest, AStripOfOneOrNoneNeitherSnapsNorScales) {
  for (int n : {1, 0}) {
    SCOPED_TRACE(n);
    Open(n);
    bar->SetValue(0.4f);
    Hold(true);
    Frames(1);
    Hold(false);
    Frames(5);
    EXPECT_EQ(swipe->pos, std::vector<float>(static_cast<std::size_t>(n), 0.f));
    // Easing towards the lone point at 0 would have taken the bar to 0.36 in the first released
    // frame.
    EXPECT_FLOAT_EQ(bar->value(), 0.4f);
    // The empty strip has no child to index.
    if (n == 1) {
      EXPECT_EQ(Scale(0), Vector3::one());
    }
  }
}

TEST_F(SwipeGunsTest, TheInstanceIsForgottenWithTheStrip) {
  Open(3);
  ASSERT_EQ(SwipeGuns::Instance, swipe);
  // The component goes with its object, so the static pointer must be cleared or later readers
  // would follow it to a destroyed strip.
  Object::Destroy(content);
  Frames(1);
  EXPECT_EQ(SwipeGuns::Instance, nullptr);
}

TEST_F(SwipeGunsTest, AStripWithoutAScrollbarStillSizesItsThumbnails) {
  Open(3);
  swipe->scrollbar = nullptr;
  // With no bar to read, the position is set by hand. Three children have points at 0, 0.5 and 1,
  // so 0.5 centres thumbnail 1.
  swipe->scroll_pos = 0.5f;
  RestScales();
  Frames(1);
  EXPECT_FLOAT_EQ(Scale(1).x, 1.03f);
  EXPECT_THAT(std::vector<float>({Scale(0).x, Scale(2).x}), ElementsAre(0.99f, 0.99f));
}

}  // namespace
