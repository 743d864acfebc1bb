/*
 * Checks how the game's small and medium banners load, show, hide and move up to a better unit, by
 * calling the ad manager's methods through the console. BannerSession holds the shared requests,
 * and two fixtures add a scenario each: banners that fill by themselves, and banners that wait for
 * the test's answer. A test first steps to the consent step, which brings the first banner
 * requests, then lets them be answered and compares the network's banner list, the manager's flags
 * and the new log lines. NewLines moves a read position forward, so the order of its calls decides
 * which lines a check sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ConsoleSession.h"

using nlohmann::json;

namespace {

// The banners driven through the console as QA drives them: the manager's own start-up asks for
// the small and the medium banner, the session shows them where the placements do and reads
// what the network has on screen.
class BannerSession : public ConsoleSession {
 protected:
  explicit BannerSession(const std::string& scenario)
      : ConsoleSession({"--ads-scenario", scenario}) {}

  std::string Unit(const std::string& field) { return State("AdmobAdsManager.ADMOB_ID." + field); }
  void Call(const std::string& method) {
    Ask({{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", method}});
  }
  // The position travels as "arg"; the overload above leaves that key out for methods called
  // without a value.
  void Call(const std::string& method, int position) {
    Ask({{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", method}, {"arg", position}});
  }
  // Returns void because ASSERT_LT needs it; a failed assertion leaves this helper, not the test
  // that called it.
  void ToTheConsentStep() {
    Ask({{"op", "device"}, {"reachable", true}, {"memoryMB", 4096}});
    int frames = 0;
    for (; frames < 600 && !Logged("GG >> Admob consent is send"); ++frames) Ask({{"op", "step"}});
    ASSERT_LT(frames, 600) << "the manager never reported its consent step";
  }
  json Banners() { return Ask({{"op", "ads.showing"}})["banners"]; }
  // The views of one unit that ads.showing lists.
  std::vector<json> ViewsOf(const std::string& unit) {
    std::vector<json> views;
    // Banners() returns its JSON by value, so the loop keeps that temporary alive while it runs.
    for (const json& b : Banners())
      if (b["unit"] == unit) views.push_back(b);
    return views;
  }
  std::vector<json> PendingOf(const std::string& unit) {
    std::vector<json> requests;
    // Copied into a variable first, since indexing the temporary answer gives a reference that
    // would not outlive the statement.
    const json pending = Ask({{"op", "ads.pending"}})["requests"];
    for (const json& r : pending)
      if (r["unit"] == unit) requests.push_back(r);
    return requests;
  }
  // The log lines written since the last call.
  std::vector<std::string> NewLines() {
    const json log = Ask({{"op", "log"}, {"since", logSeen_}});
    // The answer says where the next read starts, so a line is handed out once. The first call
    // starts at 0 and returns the log from its beginning.
    logSeen_ = log["next"].get<std::size_t>();
    return log["lines"].get<std::vector<std::string>>();
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

 private:
  std::size_t logSeen_ = 0;
};

class BannersThatFill : public ::testing::Test, public BannerSession {
 protected:
  // ScenarioFile puts its files into one shared folder, so each fixture gives its own file name.
  BannersThatFill()
      : BannerSession(ScenarioFile(
            "banners-fill.json",
            R"({"initialization": {"latency": 0.1}, "units": {"*": {"fill": 1, "latency": 0.3}}})")) {
  }
};

// Builds a whole entry of the banner list. Objects are compared complete, so an extra or missing
// field fails as a wrong value does; the order of the keys does not count.
json Banner(const std::string& unit, int position, bool visible, int width, int height,
            const char* size) {
  return {{"unit", unit},   {"kind", "banner"}, {"position", position}, {"visible", visible},
          {"width", width}, {"height", height}, {"size", size}};
}

TEST_F(BannersThatFill, TheSmallBannerShowsAtTheTopAndTheMediumBannerAtTheBottomLeft) {
  ToTheConsentStep();
  // Longer than the 0.3 s latency, so both banners have been delivered.
  Wait(0.4);
  const std::string small = Unit("ADMOB_BANNER_AD_ID_HIGH__ECPM");
  const std::string medium = Unit("ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM");
  EXPECT_EQ(State("AdmobAdsManager.isSmallBannerLoaded"), true);
  EXPECT_EQ(State("AdmobAdsManager.isMediumBannerLoaded"), true);
  // Two objects in braces make a JSON array, so this also checks that the small banner is listed
  // before the medium one.
  EXPECT_EQ(Banners(), (json{Banner(small, 0, false, -1, 50, "anchoredAdaptive"),
                             Banner(medium, 4, false, 300, 250, "mediumRectangle")}))
      << "delivered banners stay hidden until a placement shows them";

  Call("ShowSmallBanner", 0);
  Call("ShowMediumBanner", 4);
  EXPECT_EQ(Banners(), (json{Banner(small, 0, true, -1, 50, "anchoredAdaptive"),
                             Banner(medium, 4, true, 300, 250, "mediumRectangle")}));
  EXPECT_EQ(State("AdmobAdsManager.MediumBannerShowdOnce"), true);

  Call("HideSmallBannerEvent");
  Call("HideMediumBannerEvent");
  // Position and size must survive the hiding; just the visible flag differs from the list above.
  EXPECT_EQ(Banners(), (json{Banner(small, 0, false, -1, 50, "anchoredAdaptive"),
                             Banner(medium, 4, false, 300, 250, "mediumRectangle")}))
      << "hidden, not destroyed";

  Call("ShowSmallBanner", 1);
  EXPECT_EQ(Banners()[0], Banner(small, 1, true, -1, 50, "anchoredAdaptive"))
      << "the same banner again, moved to the bottom centre";
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

// Every unit holds its requests until the session answers them.
class BannersOnHold : public ::testing::Test, public BannerSession {
 protected:
  BannersOnHold()
      : BannerSession(ScenarioFile(
            "banners-hold.json",
            R"({"initialization": {"latency": 0.1}, "units": {"*": {"manual": true}}})")) {}
  // Answers the unit's oldest request and lets the answer reach the manager.
  void Answer(const std::string& unit, bool fill) {
    // Exactly one open request leaves no doubt which one the unit name below answers, and shows
    // that the manager has asked this unit.
    ASSERT_EQ(PendingOf(unit).size(), 1u) << unit;
    Ask({{"op", "ads.complete"}, {"unit", unit}, {"fill", fill}});
    Ask({{"op", "step"}, {"frames", 2}});
  }
};

TEST_F(BannersOnHold, ALowSmallBannerStaysShownUntilTheUpgradeCheckBringsAHighOne) {
  ToTheConsentStep();
  const std::string high = Unit("ADMOB_BANNER_AD_ID_HIGH__ECPM");
  const std::string medium = Unit("ADMOB_BANNER_AD_ID_MEDIUM__ECPM");
  const std::string low = Unit("ADMOB_BANNER_AD_ID_LOW__ECPM");
  // Walks the waterfall down: each refusal must make the manager ask the next unit, or the next
  // Answer finds no request and fails. Only Low fills.
  Answer(high, false);
  Answer(medium, false);
  Answer(low, true);
  ASSERT_EQ(State("AdmobAdsManager.SM_LowEcpm_Loaded"), true);
  ASSERT_EQ(State("AdmobAdsManager.SmallBanner_LowEcpm"), true);

  Call("ShowSmallBanner", 0);
  EXPECT_TRUE(Has(NewLines(), "GG >> Admob:smallBanner:WillDisplay_L_Ecpm"));
  ASSERT_EQ(ViewsOf(low).size(), 1u);
  EXPECT_EQ(ViewsOf(low)[0]["visible"], true);

  Call("CheckAndLoadSmallBanner");
  // Kept because a second NewLines call would no longer return these lines, and two of them are
  // checked.
  const std::vector<std::string> check = NewLines();
  EXPECT_TRUE(Has(check, "SM at Low_Ecpm__Now Sending Request to H_Ecpm"));
  EXPECT_TRUE(Has(check, "CC   LoadRequest_H_Ecpm"));
  ASSERT_EQ(PendingOf(high).size(), 1u) << "the upgrade asks the High unit again";
  const std::vector<json> asking = ViewsOf(high);
  // Checked before the element is read; a count of 2 would mean that the failed High view was
  // still listed beside the new one.
  ASSERT_EQ(asking.size(), 1u) << "the High view that failed went before the new one came";
  EXPECT_EQ(asking[0]["visible"], false);
  EXPECT_EQ(ViewsOf(low)[0]["visible"], true) << "the Low banner stays up while the upgrade asks";
  // Showing again while High's request is open must still pick Low, the one banner that has
  // filled.
  Call("ShowSmallBanner", 0);
  EXPECT_TRUE(Has(NewLines(), "GG >> Admob:smallBanner:WillDisplay_L_Ecpm"))
      << "and stays the one shown";
  EXPECT_EQ(State("AdmobAdsManager.SmallBanner_LowEcpm"), true);

  Answer(high, true);
  EXPECT_TRUE(Has(NewLines(), "New smallBanner:Loaded_H_Ecpm"));
  // The four flags change over together: both High flags are set and both Low flags cleared once
  // the High banner has loaded.
  EXPECT_EQ(State("AdmobAdsManager.SmallBanner_High_Ecpm"), true);
  EXPECT_EQ(State("AdmobAdsManager.SmallBanner_LowEcpm"), false);
  EXPECT_EQ(State("AdmobAdsManager.SM_High_Ecpm_Loaded"), true);
  EXPECT_EQ(State("AdmobAdsManager.SM_LowEcpm_Loaded"), false);

  Call("ShowSmallBanner", 0);
  EXPECT_TRUE(Has(NewLines(), "GG >> Admob:smallBanner:WillDisplay_H_Ecpm"));
  const std::vector<json> upgraded = ViewsOf(high);
  ASSERT_EQ(upgraded.size(), 1u);
  // The High view was hidden while it loaded; the show call makes it visible at position 0.
  EXPECT_EQ(upgraded[0], Banner(high, 0, true, -1, 50, "anchoredAdaptive"));
  // The upgrade neither hides nor destroys the Low view: showing the High one moves only that.
  const std::vector<json> kept = ViewsOf(low);
  ASSERT_EQ(kept.size(), 1u) << "the Low view is kept";
  EXPECT_EQ(kept[0]["visible"], true);

  Call("CheckAndLoadSmallBanner");
  EXPECT_TRUE(Has(NewLines(), "SmallBanner Already at H_Ecpm"));
  // An empty list proves that the check sent no request, which the log line alone would not.
  EXPECT_TRUE(PendingOf(high).empty()) << "at High the check asks nothing";
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
