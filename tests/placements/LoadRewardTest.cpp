#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AdTriggerFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "placements/Load_Reward.h"
#include "sdk/Device.h"

namespace {

// What happened at a moment of the break: a request of the manager, or "This_P hidden",
// "Next_P shown"; `at` in seconds of game time since the break opened.
struct Happened {
  std::string what;
  double at;
  bool operator==(const Happened& o) const {
    return what == o.what && std::abs(at - o.at) < kHalfFrame;
  }
  static constexpr double kHalfFrame = 0.5 / 60;
};
std::ostream& operator<<(std::ostream& out, const Happened& h) {
  return out << h.what << " at " << h.at;
}
using Timeline = std::vector<Happened>;

// A menu with the manager; each break is made on it with its two panels, both closed.
class LoadRewardTest : public AdTriggerTest {
 protected:
  LoadRewardTest() {
    Scene("MainMenu", [this](::Scene& s) {
      manager = s.CreateRoot("AdmobAdsManager")->AddComponent<RecordingManager>();
    });
    Boot();
    Seconds(1);
    MakeBreak();
  }

  // A new break on a new closed panel, moving on to another new closed panel.
  void MakeBreak() {
    GameObject* panel = GameObject::Create("This_P");
    panel->SetActive(false);
    adBreak = panel->AddComponent<Load_Reward>();
    GameObject* next = GameObject::Create("Next_P");
    next->SetActive(false);
    adBreak->This_P = thisPanel = panel;
    adBreak->Next_P = nextPanel = next;
  }

  // Opens the break's panel and runs `seconds` of real time, noting what the manager was asked
  // and when each panel changed (or went). `during` runs after every frame, with the game seconds
  // since the opening.
  Timeline Run(double seconds, const std::function<void(double)>& during = nullptr) {
    Timeline seen;
    const double opened = Time::time;
    std::size_t asked = manager->asked.size();
    bool shown = true, nextShown = false, gone = false, nextGone = false;
    auto look = [&] {
      const double now = Time::time - opened;
      for (; asked < manager->asked.size(); ++asked)
        seen.push_back({manager->asked[asked].what, manager->asked[asked].at - opened});
      auto note = [&](const Ref<GameObject>& panel, bool& active, bool& wasGone, const char* name) {
        if (!panel) {
          if (!wasGone) seen.push_back({std::string(name) + " gone", now});
          wasGone = true;
        } else if (panel->activeSelf() != active) {
          active = !active;
          seen.push_back({std::string(name) + (active ? " shown" : " hidden"), now});
        }
      };
      note(thisPanel, shown, gone, "This_P");
      note(nextPanel, nextShown, nextGone, "Next_P");
    };
    thisPanel->SetActive(true);
    look();  // before any frame: what the opening did at once
    Seconds(seconds, [&] {
      if (during) during(Time::time - opened);
      look();
    });
    return seen;
  }

  RecordingManager* manager = nullptr;
  Load_Reward* adBreak = nullptr;
  Ref<GameObject> thisPanel, nextPanel;
};

const std::string kShowMediumBottomLeft = "ShowMediumBanner(4)";

TEST_F(LoadRewardTest, WithANetworkTheBreakShowsBothAdsAndMovesOnWhenItsTimeIsUp) {
  struct Case {
    float tIme;
    Timeline expected;
  };
  const Case cases[] = {
      {6,
       {{"LoadInterstitial", 0},
        {"ShowInterstitial", 2},
        {kShowMediumBottomLeft, 3},
        {"HideMediumBannerEvent", 6},
        {"This_P hidden", 6},
        {"Next_P shown", 6}}},
      {10,
       {{"LoadInterstitial", 0},
        {"ShowInterstitial", 2},
        {kShowMediumBottomLeft, 3},
        {"HideMediumBannerEvent", 10},
        {"This_P hidden", 10},
        {"Next_P shown", 10}}},
  };
  for (const Case& c : cases) {
    MakeBreak();
    adBreak->tIme = c.tIme;
    bool bannerMarked = false;
    const Timeline seen = Run(c.tIme + 2, [&](double at) {
      if (at > 3.5 && at < c.tIme - 0.5) bannerMarked = bannerMarked || adBreak->AD;
    });
    EXPECT_EQ(seen, c.expected) << "tIme " << c.tIme;
    EXPECT_TRUE(bannerMarked) << "tIme " << c.tIme << ": the banner this break showed is marked";
    EXPECT_FALSE(adBreak->AD) << "tIme " << c.tIme << ": cleared as its panel closed";
  }
}

TEST_F(LoadRewardTest, WithoutANetworkTheNextPanelComesInTheSameFrameAndNothingIsAsked) {
  Device::SetReachable(false);
  const Timeline seen = Run(8);
  EXPECT_EQ(seen, (Timeline{{"This_P hidden", 0}, {"Next_P shown", 0}}));
}

// Closing the break's panel early stops none of its delayed calls: the ads still come and the
// next panel still opens on time. Closed after the banner came up, the break forgets it showed
// it, and the banner stays on screen.
TEST_F(LoadRewardTest, ABreakClosedMidwayStillRunsItsStepsAndForgetsABannerItAlreadyShowed) {
  struct Case {
    double closedAt;
    Timeline expected;
  };
  const Case cases[] = {
      {1,
       {{"LoadInterstitial", 0},
        {"This_P hidden", 1},
        {"ShowInterstitial", 2},
        {kShowMediumBottomLeft, 3},
        {"HideMediumBannerEvent", 6},
        {"Next_P shown", 6}}},
      {4,
       {{"LoadInterstitial", 0},
        {"ShowInterstitial", 2},
        {kShowMediumBottomLeft, 3},
        {"This_P hidden", 4},
        {"Next_P shown", 6}}},
  };
  for (const Case& c : cases) {
    MakeBreak();
    bool closed = false;
    const Timeline seen = Run(8, [&](double at) {
      if (!closed && at >= c.closedAt - 1e-6) thisPanel->SetActive(false), closed = true;
    });
    EXPECT_EQ(seen, c.expected) << "closed at " << c.closedAt;
  }
}

// Destroying the break's panel drops the calls it was waiting on; destroying the next panel
// leaves the break to end without it. (Destroyed between frames 1 s in, a panel goes at the end
// of the next frame.)
TEST_F(LoadRewardTest, AGonePanelIsNeitherCalledOnNorShown) {
  constexpr double kGoneAt = 1 + 1.0 / 60;
  struct Case {
    const char* destroyed;
    Timeline expected;
  };
  const Case cases[] = {
      {"This_P", {{"LoadInterstitial", 0}, {"This_P gone", kGoneAt}}},
      {"Next_P",
       {{"LoadInterstitial", 0},
        {"Next_P gone", kGoneAt},
        {"ShowInterstitial", 2},
        {kShowMediumBottomLeft, 3},
        {"HideMediumBannerEvent", 6},
        {"This_P hidden", 6}}},
  };
  for (const Case& c : cases) {
    MakeBreak();
    const bool breakGoes = std::string(c.destroyed) == "This_P";
    bool destroyed = false;
    const Timeline seen = Run(8, [&](double at) {
      if (destroyed || at < 1 - 1e-6) return;
      Object::Destroy(breakGoes ? thisPanel.get() : nextPanel.get());
      destroyed = true;
    });
    EXPECT_EQ(seen, c.expected) << c.destroyed << " destroyed";
  }
}

// The break's waits are game time: opened while the game stands still, it has asked for its
// interstitial and waits; it runs its course once the game moves again.
TEST_F(LoadRewardTest, ABreakOpenedWhileTheGameStandsStillWaitsForIt) {
  Time::timeScale = 0;
  const double openedReal = Time::unscaledTime;
  Timeline seen = Run(16, [&](double) {
    if (Time::unscaledTime - openedReal >= 8) Time::timeScale = 1;
  });
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), (Happened{"LoadInterstitial", 0}));
  seen.erase(seen.begin());
  EXPECT_EQ(seen, (Timeline{{"ShowInterstitial", 2},
                            {kShowMediumBottomLeft, 3},
                            {"HideMediumBannerEvent", 6},
                            {"This_P hidden", 6},
                            {"Next_P shown", 6}}))
      << "nothing before the game moved again (it would read 0 s)";
}

}  // namespace
