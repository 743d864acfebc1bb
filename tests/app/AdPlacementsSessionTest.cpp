#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ConsoleSession.h"

using nlohmann::json;

namespace {

// A new player's first missions with a network where every unit fills in a fifth of a second:
// the ads the scenes ask for reach the screen, and the rewarded ones pay.
class AdPlacementsSession : public ::testing::Test, public ConsoleSession {
 protected:
  AdPlacementsSession()
      : ConsoleSession({"--ads-scenario", ScenarioFile("fills.json", R"({"units": {"*": {"fill": 1, "latency": 0.2}}})")}) {}

  json Showing() { return Ask({{"op", "ads.showing"}}); }
  std::string FullScreenKind() {
    const json shown = Showing()["fullscreen"];
    return shown.is_null() ? "none" : shown["kind"].get<std::string>();
  }
  // The visible banners' sizes by position code: "0:anchoredAdaptive" is the small banner on top.
  std::vector<std::string> VisibleBanners() {
    std::vector<std::string> out;
    const json shown = Showing();  // kept: its banners are walked below
    for (const json& b : shown["banners"])
      if (b["visible"] == true) out.push_back(std::to_string(b["position"].get<int>()) + ":" + b["size"].get<std::string>());
    return out;
  }
  // What the placement on `object` last asked the ad manager for.
  json AskedBy(const std::string& object) {
    const json list = Ask({{"op", "ads.placements"}});  // kept: its placements are walked below
    for (const json& p : list["placements"])
      if (p["object"] == object) return p["asked"];
    ADD_FAILURE() << "no placement on " << object;
    return json::array();
  }
  bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }
};

TEST_F(AdPlacementsSession, ANewPlayersFirstMissionsShowTheAdsAndTheVideosPay) {
  ToTheMenu();
  Wait(1);
  EXPECT_TRUE(Has(VisibleBanners(), "0:anchoredAdaptive")) << "the menu's small banner on top";
  EXPECT_EQ(AskedBy("Canvas/mainMenu"), json::array({"ShowSmallBanner(Top)"}));

  // Into mode 4's first level: the shop's ad break shows its interstitial 2 s in.
  ToTheShop();
  Click("SelectButton");
  Wait(2.1);
  EXPECT_EQ(FullScreenKind(), "interstitial") << "the ad break's";
  ThroughTheAdBreaksEnd();
  EXPECT_EQ(Wait(10.3)["scene"], "GamePlay");
  Ask({{"op", "step"}});

  // Won: the success dialog opens under an interstitial, with the medium banner beside it.
  Click("PlayBtn");
  WinQuickly();
  Wait(5.2);
  ASSERT_TRUE(Shown("successPanel"));
  EXPECT_EQ(FullScreenKind(), "interstitial");
  const json asked = AskedBy("Canvas/successPanel");
  EXPECT_EQ(asked, json::array({"ShowMediumBanner(BottomLeft)", "ShowInterstitial"}));
  EXPECT_TRUE(CloseAd());
  Wait(0.5);
  EXPECT_TRUE(Has(VisibleBanners(), "4:mediumRectangle")) << Showing().dump();

  // The double-cash video, watched to its reward: three times the level's cash on the total.
  const int cash = Pref("Cash");
  EXPECT_EQ(cash, Pref("LevelScore") - 100) << "what the mission paid on top of the starting cash";
  EXPECT_GT(cash, 0);
  const int total = Pref("TotalCash");
  EXPECT_EQ(total, cash) << "the panel adds the level's cash as it opens";
  Click("RewardButton");
  Ask({{"op", "step"}});
  EXPECT_EQ(FullScreenKind(), "rewarded");
  Ask({{"op", "ads.close"}, {"reward", true}});
  Ask({{"op", "step"}, {"frames", 2}});
  EXPECT_EQ(Pref("TotalCash"), total + 3 * cash);
  EXPECT_TRUE(Shown("NewReward"));
  EXPECT_EQ(Find("NewReward")["found"], true);
  Wait(2);
  EXPECT_FALSE(Shown("LoadingPanel")) << "the cover came down";

  // Level 1: the time runs out, a video buys ten seconds, and the mission is won.
  Click("NextButton");
  EXPECT_EQ(Wait(2.3)["scene"], "GamePlay");
  Wait(1);
  EXPECT_EQ(State("GlobalScripts.CurrLevelIndex"), 1);
  Click("PlayBtn");
  Ask({{"op", "state.set"}, {"name", "TimeController.timeToCompleteLevel"}, {"value", 1.0}});
  Wait(2.3);
  ASSERT_TRUE(Shown("failedPanel"));
  EXPECT_TRUE(CloseAd()) << "the failure dialog's interstitial";
  Click("ExtraTimeButton");
  EXPECT_EQ(FullScreenKind(), "rewarded");
  Ask({{"op", "ads.close"}, {"reward", true}});
  Ask({{"op", "step"}, {"frames", 2}});
  EXPECT_FALSE(Shown("failedPanel"));
  WinQuickly();
  ASSERT_TRUE(Shown("successStatement")) << "left on the clock: " << Find("timecounterText")["text"];
  Wait(5.2);
  EXPECT_TRUE(Shown("successPanel"));
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

// The menu's cross-promotion icon opens its page; the shop's coin button doubles the cash after
// a video, under a cover that comes down a second in, when the video shows.
TEST_F(AdPlacementsSession, TheMenusPromotionOpensItsPageAndTheShopsVideoDoublesTheCash) {
  Ask({{"op", "prefs.set"}, {"key", "PP"}, {"int", 1}});
  Ask({{"op", "prefs.set"}, {"key", "LevelScore"}, {"int", 150}});
  Ask({{"op", "step"}});
  EXPECT_EQ(Wait(6.5)["scene"], "MainMenu");
  Click("CrossPromoIcon");
  EXPECT_EQ(Ask({{"op", "device"}})["lastOpenedUrl"], "https://redmarch.example/games/redmarch-skyline");

  Click("StoreButton");
  EXPECT_EQ(Wait(0.5)["scene"], "WeaponSlection");
  Wait(1);
  Click("DoubleCashButton");
  EXPECT_TRUE(Shown("DoubleCashWait"));
  EXPECT_EQ(Find("Canvas/DoubleCashWait/Card/Cash")["text"], "$ 150");
  Wait(1.05);
  EXPECT_EQ(FullScreenKind(), "rewarded");
  EXPECT_FALSE(Shown("DoubleCashWait"));
  Ask({{"op", "ads.close"}, {"reward", true}});
  Ask({{"op", "step"}, {"frames", 2}});
  EXPECT_EQ(Pref("LevelScore"), 300);
  EXPECT_EQ(AskedBy("Canvas/DoubleCashButton"), json::array({"ShowRewardedVideo"}));
}

}  // namespace
