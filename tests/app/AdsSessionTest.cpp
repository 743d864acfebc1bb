/*
 * Starts the real game with a chosen ad scenario and checks how its ad manager asks for, shows and
 * replaces ads, through JSON console requests, named state values and the log. One scenario lets
 * units fill by themselves after a latency; the other holds requests open until the session
 * answers or changes the unit's rule. Tests that need the first requests step frames until the
 * consent line is logged, then read the pending list and act on it. The manager hears of an ad
 * event on a later frame, so a step or wait stands between such an event and the check of the
 * manager's state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ConsoleSession.h"

using nlohmann::json;

namespace {

// A scenario file, written once before any session starts the game with it.
std::string EveryUnitFills() {
  // Static, so the folder outlives the sessions that read from it; a later call writes the same
  // text to the same path again.
  static TempFolder folder;
  const std::string file = (folder.path() / "every-unit-fills.json").string();
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // its path is handed to the game.
  std::ofstream(file) << R"({"initialization": {"latency": 0.3}, "units": {"*": {"fill": 1, "latency": 0.5}}})";
  return file;
}

// The ad manager's start-up driven through the console against the sandbox network, as QA
// drives it: a scenario in which every unit fills, the manager's consent step, the first
// requests in the order the manager makes them.
class AdsSession : public ::testing::Test, public ConsoleSession {
 protected:
  // The argument is evaluated before the base constructor starts the game, so the scenario file
  // exists by then.
  AdsSession() : ConsoleSession({"--ads-scenario", EveryUnitFills()}) {}
  std::string Unit(const std::string& field) {
    return Ask({{"op", "state.get"}, {"name", "AdmobAdsManager.ADMOB_ID." + field}})["value"];
  }
};

TEST_F(AdsSession, TheConsentStepAsksForTheFourFirstAdsInOrder) {
  Ask({{"op", "device"}, {"reachable", true}, {"memoryMB", 4096}});  // whatever this machine's network is
  int frames = 0;
  // The count is tested before the log: a line written by step 599 is still found, with frames at
  // 599, while one written by step 600 is not looked for and fails the assertion.
  for (; frames < 600 && !Logged("GG >> Admob consent is send"); ++frames) Ask({{"op", "step"}});
  ASSERT_LT(frames, 600) << "the manager never reported its consent step";
  const json pending = Ask({{"op", "ads.pending"}})["requests"];
  ASSERT_EQ(pending.size(), 4u) << pending.dump();
  // These names are looked up in the game letter for letter, so their uneven spelling
  // (INTERTITIAL, one or two underscores, High) has to stay.
  const std::pair<const char*, const char*> expected[] = {
      {"ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM", "interstitial"},
      {"ADMOB_BANNER_AD_ID_HIGH__ECPM", "banner"},
      {"ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM", "banner"},
      {"ADMOB_REWARDED_AD_ID_High_ECPM", "rewarded"},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(pending[i]["unit"], Unit(expected[i].first)) << i;
    EXPECT_EQ(pending[i]["kind"], expected[i].second) << i;
  }
  EXPECT_EQ(Ask({{"op", "state.get"}, {"name", "MediationHandler.iAdStatus"}})["value"], "Loading");
  EXPECT_EQ(Ask({{"op", "state.get"}, {"name", "AdmobAdsManager.isAdmobInitialized"}})["value"], true);
  // 0.6 s outlasts the scenario's 0.5 s latency, so the four open requests are due before the
  // history is read.
  Ask({{"op", "wait"}, {"seconds", 0.6}});
  // Kept in a variable because the loop refers into it; looping over a member of the temporary
  // answer could leave a dangling reference.
  const json history = Ask({{"op", "ads.history"}});
  for (const json& r : history["requests"]) EXPECT_EQ(r["outcome"], "filled") << r.dump();
  Ask({{"op", "quit"}});
  // Wait gives -1 for a process that did not exit normally, so 0 also shows that the quit ended it
  // cleanly.
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(AdsSession, AnInitialisationThatNeverCompletesLeavesTheManagerSilent) {
  Ask({{"op", "device"}, {"reachable", true}});
  Ask({{"op", "ads.init"}, {"adapters", {{{"name", "MobileAds"}, {"ready", true}}}}, {"complete", false}});
  // Ten times the scenario's 0.3 s initialisation latency, so a manager that was merely slow would
  // have logged its line by now.
  Ask({{"op", "wait"}, {"seconds", 3}});
  EXPECT_FALSE(Logged("GG >> Admob consent is send"));
  EXPECT_TRUE(Ask({{"op", "ads.history"}})["requests"].empty());
}

// Every unit holds its requests until the session says how they go.
std::string EveryUnitWaits() {
  static TempFolder folder;
  const std::string file = (folder.path() / "every-unit-waits.json").string();
  std::ofstream(file) << R"({"initialization": {"latency": 0.1}, "units": {"*": {"manual": true}}})";
  return file;
}

class InterstitialSession : public ::testing::Test, public ConsoleSession {
 protected:
  InterstitialSession() : ConsoleSession({"--ads-scenario", EveryUnitWaits()}) {}
  std::string Unit(const std::string& field) { return State("AdmobAdsManager.ADMOB_ID." + field); }
  json FirstPendingInterstitial() {
    const json pending = Ask({{"op", "ads.pending"}});
    for (const json& r : pending["requests"])
      if (r["kind"] == "interstitial") return r;
    // Becomes a JSON null, which callers test with is_object() or against nullptr before they read
    // a field.
    return nullptr;
  }
};

// A script that tags its requests answers one by `request`; `id` beside it stays the tag, and
// alone, as a number, still names the request as it first did.
TEST_F(InterstitialSession, AdsCompleteNamesTheRequestByRequestAndLeavesIdToTheTag) {
  Ask({{"op", "device"}, {"reachable", true}, {"memoryMB", 4096}});
  int frames = 0;
  for (; frames < 600 && !Logged("GG >> Admob consent is send"); ++frames) Ask({{"op", "step"}});
  ASSERT_LT(frames, 600);
  const json pending = Ask({{"op", "ads.pending"}})["requests"];
  ASSERT_EQ(pending.size(), 4u) << pending.dump();

  EXPECT_EQ(Ask({{"op", "ads.complete"}, {"request", pending[0]["id"]}, {"fill", true}, {"id", "tag-1"}}),
            (json{{"ok", true}, {"id", "tag-1"}}));
  // With no request or unit beside it, the id picks the request itself, here the second one.
  Ask({{"op", "ads.complete"}, {"id", pending[1]["id"]}, {"fill", false}});
  // The unit picks the third request. The id deliberately belongs to the fourth, which would be
  // the one answered if the id still named a request.
  EXPECT_EQ(Ask({{"op", "ads.complete"}, {"unit", pending[2]["unit"]}, {"fill", true}, {"id", pending[3]["id"]}}),
            (json{{"ok", true}, {"id", pending[3]["id"]}}))
      << "beside a unit the id is only the tag";

  const json history = Ask({{"op", "ads.history"}})["requests"];
  std::vector<std::string> outcomes;
  for (const json& r : history) outcomes.push_back(r["outcome"]);
  // The fourth entry must still be pending, which shows that its id, sent as a tag above, did not
  // answer it.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"filled", "failed", "filled", "pending"}));
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(InterstitialSession, AMediumAdOfSet1ShowsClosesAndSet1AsksHighAgain) {
  Ask({{"op", "device"}, {"reachable", true}, {"memoryMB", 4096}});
  int frames = 0;
  for (; frames < 600 && !Logged("GG >> Admob consent is send"); ++frames) Ask({{"op", "step"}});
  ASSERT_LT(frames, 600);
  const std::string high = Unit("ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM");
  const std::string medium = Unit("ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM");
  // Set 1's High unit never fills; its Medium unit does.
  Ask({{"op", "ads.network"}, {"unit", high}, {"fill", false}, {"manual", false}, {"latency", 0.2}});
  // Medium needs a rule of its own, or the scenario's manual rule would hold its request. High's
  // failure and Medium's fill take 0.2 s each, 0.4 s in a row, which fits in the 0.5 s wait.
  Ask({{"op", "ads.network"}, {"unit", medium}, {"fill", true}, {"manual", false}, {"latency", 0.2}});
  Wait(0.5);
  ASSERT_EQ(FirstPendingInterstitial(), nullptr) << "both answered";
  EXPECT_EQ(State("AdmobAdsManager.Interstitial_Medium"), true);
  EXPECT_EQ(State("MediationHandler.iAdStatus"), "Loaded");

  Ask({{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", "ShowInterstitial"}});
  // Logged compares whole lines, so the double space in this text matters.
  EXPECT_TRUE(Logged("Set1 2 is showing and  Set2 0 is Not Loaded"));
  const json shown = Ask({{"op", "ads.showing"}})["fullscreen"];
  ASSERT_TRUE(shown.is_object()) << shown.dump();
  EXPECT_EQ(shown["unit"], medium);
  EXPECT_EQ(shown["kind"], "interstitial");
  // One frame lets the manager hear that the ad is on screen; the flag and the log line are
  // checked after it.
  Ask({{"op", "step"}});
  EXPECT_EQ(State("Constantss.isAdPlaying"), true);
  EXPECT_TRUE(Logged("GG >> Admob:iad:Displayed_M_Ecpm"));

  Ask({{"op", "ads.close"}});
  Ask({{"op", "step"}});
  EXPECT_EQ(State("Constantss.isAdPlaying"), false);
  EXPECT_TRUE(Logged("GG >> Admob:iad:Closed_M_Ecpm"));
  EXPECT_TRUE(Ask({{"op", "ads.showing"}})["fullscreen"].is_null());
  // High still answers after 0.2 s, so its new request is open one frame after the close and can
  // be read here.
  const json next = FirstPendingInterstitial();
  ASSERT_TRUE(next.is_object()) << "the close asked again";
  EXPECT_EQ(next["unit"], high);
  EXPECT_EQ(State("AdmobAdsManager.Interstitial_High"), true);
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace

// A unit that would take 100 s to answer gives up at the time-out the session set, and the
// waterfall moves on to Medium as it does on any failure.
TEST_F(InterstitialSession, ALoadNeverAnsweredInTimeFailsAtTheUnitsTimeOutAndSet1MovesOn) {
  Ask({{"op", "device"}, {"reachable", true}, {"memoryMB", 4096}});
  int frames = 0;
  for (; frames < 600 && !Logged("GG >> Admob consent is send"); ++frames) Ask({{"op", "step"}});
  ASSERT_LT(frames, 600);
  const std::string high = Unit("ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM");
  // Refused expects an answer that is not ok, where Ask would record a test failure.
  EXPECT_EQ(Refused({{"op", "ads.network"}, {"unit", high}, {"timeout", -1}}),
            "field 'timeout' must be 0 (never) or more seconds");
  Ask({{"op", "ads.network"}, {"unit", high}, {"manual", false}, {"latency", 100}, {"timeout", 5}});
  // The two waits straddle the 5 s time-out: 4.5 s is short of it, 5.5 s is past it, and both are
  // far from the 100 s latency.
  Wait(4.5);
  EXPECT_EQ(State("MediationHandler.iAdStatus"), "Loading") << "not yet";
  Wait(1);
  bool timedOut = false;
  const json lines = Ask({{"op", "log"}})["lines"];
  // Matches the start of a line, unlike Logged, so text after the time-out message does not
  // matter.
  for (const json& line : lines)
    timedOut = timedOut ||
               line.get<std::string>().starts_with("GG >> Admob:iad:NoInventory_H_Ecpm :: Code: 2, Domain: sandbox, Message: Timeout.");
  EXPECT_TRUE(timedOut) << "the failure line names the time-out: " << lines.dump();
  EXPECT_EQ(State("AdmobAdsManager.Interstitial_Medium"), true);
  // Medium still follows the scenario's manual rule, so its request stays open to be found.
  const json next = FirstPendingInterstitial();
  ASSERT_TRUE(next.is_object()) << "the Medium hook asked";
  EXPECT_EQ(next["unit"], Unit("ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM"));
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}
