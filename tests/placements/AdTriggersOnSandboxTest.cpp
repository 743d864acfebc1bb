/*
 * Plays the ad placements against a manager on a sandbox network and checks which ad units end up
 * on screen. The fixture has one interstitial and one medium banner ready first; the tests then
 * tap a button, let an ad break run through its timeline, or open panels whose placements should
 * do nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ads/SandboxManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "placements/AdsHandler.h"
#include "placements/Int_F_S_Ads.h"
#include "placements/InterstitialAds.h"
#include "placements/Load_Reward.h"
#include "placements/onenablesmartbanner.h"

namespace {

using Units = std::vector<std::string>;

const std::string kInterstitialHigh = "ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM";
// The doubled underscore before ECPM is part of the name: units are compared by exact text.
const std::string kMediumBannerHigh = "ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM";

// The real manager on the sandbox, in the menu, with an interstitial and a medium banner
// delivered at start-up.
class AdTriggersOnSandboxTest : public SandboxManagerTest {
 protected:
  AdTriggersOnSandboxTest() {
    // The answers are set before the scene is entered, because both ads are requested at start-up.
    Answer(kInterstitialHigh, true);
    Answer(kMediumBannerHigh, true);
    EnterScene(1);
    Forget();
  }
  // Frames until the game time reaches `t`.
  void Until(double t) {
    while (Time::time < t - 1e-9) Frame();
  }
  bool MediumBannerVisible() const {
    for (const std::string& unit : VisibleBanners())
      if (unit == kMediumBannerHigh) return true;
    return false;
  }
};

TEST_F(AdTriggersOnSandboxTest, AdsHandlerShowsTheInterstitialTheManagerHolds) {
  auto* button = GameObject::Create("AdsHandler")->AddComponent<AdsHandler>();
  ASSERT_EQ(button->mediationHandler.get(), manager);
  ASSERT_EQ(OnScreen(), "");
  button->showAD();
  EXPECT_EQ(OnScreen(), kInterstitialHigh);
}

TEST_F(AdTriggersOnSandboxTest, AnAdBreakShowsTheInterstitialAndTheMediumBannerThenTheNextPanel) {
  GameObject* panel = GameObject::Create("This_P");
  panel->SetActive(false);
  // Added while the panel is inactive, so the break does not start before This_P and Next_P are
  // set.
  auto* adBreak = panel->AddComponent<Load_Reward>();
  GameObject* next = GameObject::Create("Next_P");
  next->SetActive(false);
  adBreak->This_P = panel;
  adBreak->Next_P = next;
  ASSERT_FALSE(MediumBannerVisible());

  const double opened = Time::time;
  panel->SetActive(true);
  // Each step is checked 50 ms before and 50 ms after it is due, counted from `opened`: nothing at
  // 1.95 s, the interstitial by 2.05 s.
  Until(opened + 1.95);
  EXPECT_EQ(OnScreen(), "");
  Until(opened + 2.05);
  EXPECT_EQ(OnScreen(), kInterstitialHigh) << "shown 2 s in";
  CloseAd();
  Until(opened + 2.95);
  EXPECT_FALSE(MediumBannerVisible());
  Until(opened + 3.05);
  EXPECT_TRUE(MediumBannerVisible()) << "shown 3 s in";
  EXPECT_TRUE(adBreak->AD);
  Until(opened + 5.95);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(next->activeSelf());
  Until(opened + 6.05);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(next->activeSelf()) << "the next panel 6 s in";
  EXPECT_FALSE(MediumBannerVisible()) << "the break hid its banner";
}

TEST_F(AdTriggersOnSandboxTest, ThePlacementsWithoutBehaviourAskForNothing) {
  GameObject* panel = GameObject::Create("Panel");
  panel->SetActive(false);
  panel->AddComponent<Int_F_S_Ads>();
  panel->AddComponent<InterstitialAds>();
  panel->AddComponent<onenablesmartbanner>();
  const Units bannersBefore = VisibleBanners();
  std::size_t requestsBefore = 0;
  // Called only to move requestsBefore to the end of the history, so the later call returns just
  // what the panels caused.
  network->History(0, &requestsBefore);
  // Opened twice, so a request made only on a repeated opening would show too.
  for (int shown = 0; shown < 2; ++shown) {
    panel->SetActive(true);
    Frame(30);
    panel->SetActive(false);
    Frame();
  }
  EXPECT_TRUE(network->History(requestsBefore).empty());
  EXPECT_EQ(OnScreen(), "");
  EXPECT_EQ(VisibleBanners(), bannersBefore);
  EXPECT_TRUE(NewLines().empty());
}

}  // namespace
