/*
 * Runs small front-end components in throwaway scenes and checks how each reacts to time,
 * activation or canvas size. A test builds its scene in a callback that keeps raw pointers to the
 * components, boots it, then steps frames and reads the results. Time scale and canvas size are
 * process-wide, so they are set before the frames that should see them.
 */
#include <cmath>

#include "FrontendFixture.h"
#include "engine/core/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/AdLoading.h"
#include "frontend/CanvasFieldOfView.h"
#include "frontend/Setting.h"
#include "frontend/filler.h"

namespace {

TEST_F(FrontendTest, AdFillCoversTwoRealSecondsEachTimeItShows) {
  AdLoading* ad = nullptr;
  Scene("GamePlay", [&](::Scene& s) {
    ad = s.CreateRoot("AdLoading")->AddComponent<AdLoading>();
    ad->Loadingfill = ad->gameObject().AddChild("fill")->AddComponent<Image>();
    ad->Loadingfill->SetFillAmount(0.f);
  });
  Boot();
  // Game time stands still here, so the fill can only finish if it runs on real time.
  Time::timeScale = 0.f;
  for (int showing = 0; showing < 2; ++showing) {
    // The two waits add up to 2.05 s: the ad must still show at 1.95 s and be gone just after 2 s.
    Seconds(1.95);
    EXPECT_TRUE(ad->gameObject().activeSelf()) << "showing " << showing;
    Seconds(0.1);
    EXPECT_FALSE(ad->gameObject().activeSelf()) << "showing " << showing;
    EXPECT_EQ(ad->Loadingfill->fillAmount(), 0.f);
    ad->gameObject().SetActive(true);
    Frames(1);  // its first frame back
  }
}

TEST_F(FrontendTest, SlowFillFollowsGameTimeAndStaysFull) {
  struct Case {
    float timeScale;
    double seconds;
    float fill;
  };
  // Half a fill in 9 game seconds means a full one takes 18. At half speed 18 real seconds are 9
  // game seconds, so 0.5 again, and 40 s would pass 1 but must stop there.
  const Case cases[] = {{1.f, 9, 0.5f}, {0.f, 30, 0.f}, {0.5f, 18, 0.5f}, {1.f, 40, 1.f}};
  filler* slow = nullptr;
  Scene("MainMenu", [&](::Scene& s) {
    slow = s.CreateRoot("filler")->AddComponent<filler>();
    slow->img = slow->gameObject().AddChild("img")->AddComponent<Image>();
  });
  Boot();
  for (const Case& c : cases) {
    // The same component serves every case, so the fill of the case before has to be cleared.
    slow->img->SetFillAmount(0.f);
    Time::timeScale = c.timeScale;
    Seconds(c.seconds);
    EXPECT_NEAR(slow->img->fillAmount(), c.fill, 1e-3)
        << c.seconds << " s at speed " << c.timeScale;
  }
}

TEST_F(FrontendTest, SettingBringsItsPanelUpEveryTimeItIsShown) {
  Setting* setting = nullptr;
  Scene("MainMenu", [&](::Scene& s) {
    setting = s.CreateRoot("Setting")->AddComponent<Setting>();
    setting->Set = s.CreateRoot("Set");
    setting->Set->SetActive(false);
    setting->gameObject().SetActive(false);
  });
  Boot();
  EXPECT_FALSE(setting->Set->activeSelf());
  for (int showing = 0; showing < 2; ++showing) {
    setting->gameObject().SetActive(true);
    EXPECT_TRUE(setting->Set->activeSelf()) << "showing " << showing;
    // Both objects are hidden again, so the second pass proves that the panel comes up on each
    // activation and not just the first.
    setting->Set->SetActive(false);
    setting->gameObject().SetActive(false);
  }
}

}  // namespace

namespace {

// 3D set behind a panel stays behind it: a point the camera sees at some angle lands the same
// number of canvas pixels from the screen's middle on a canvas of any height, as the panel does.
TEST_F(FrontendTest, TheCameraKeepsItsViewInStepWithTheCanvasHeight) {
  Camera* camera = nullptr;
  Scene("WeaponSlection", [&](::Scene& s) {
    GameObject* eye = s.CreateRoot("ShopCamera");
    camera = eye->AddComponent<Camera>();
    eye->AddComponent<CanvasFieldOfView>()->fieldOfView = 40;
  });
  Boot();
  const float seenAt = 12 * Mathf::Deg2Rad;  // a point 12 degrees above the view's axis
  const auto pixelsFromMiddle = [&](float canvasHeight) {
    // Half the view angle spans half the canvas height. At 40 degrees and a height of 1080 the
    // point lies tan(12°) / tan(20°) * 540, about 315 pixels, from the middle.
    const float halfView = camera->fieldOfView * 0.5f * Mathf::Deg2Rad;
    return std::tan(seenAt) / std::tan(halfView) * canvasHeight / 2;
  };
  const float designed = pixelsFromMiddle(kCanvasHeight);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
  for (float height : {1080.f, 1440.f, 1920.f, 4160.f}) {
    SCOPED_TRACE(height);
    CanvasSize::Set(1920, height);
    // The component needs a frame to carry the new canvas size over to the camera.
    Frames(1);
    EXPECT_NEAR(pixelsFromMiddle(height), designed, 0.05f);
  }
  CanvasSize::Set(2400, 1080);  // wider: the same rows, the same angle
  Frames(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
  // Puts the shared canvas size back, so that later tests in this process don't inherit 2400 by
  // 1080.
  CanvasSize::ResetForProcessStart();
}

}  // namespace
