#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Child.h"
#include "TempFolder.h"

using nlohmann::json;

namespace {

// The ad manager's start-up driven through the console against the sandbox network, as QA
// drives it: a scenario in which every unit fills, the manager's consent step, the first
// requests in the order the manager makes them.
class AdsSession : public ::testing::Test {
 protected:
  AdsSession() {
    std::ofstream(scenario) << R"({"initialization": {"latency": 0.3},
                                   "units": {"*": {"fill": 1, "latency": 0.5}}})";
  }
  json Ask(const json& request) {
    game.Send(request.dump());
    json answer = json::parse(game.ReadLine());
    EXPECT_EQ(answer["ok"], true) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  bool Logged(const std::string& line) {
    const json log = Ask({{"op", "log"}});
    for (const json& l : log["lines"])
      if (l == line) return true;
    return false;
  }
  std::string Unit(const std::string& field) {
    return Ask({{"op", "state.get"}, {"name", "AdmobAdsManager.ADMOB_ID." + field}})["value"];
  }

  TempFolder data;
  std::string scenario = (data.path() / "every-unit-fills.json").string();
  Child game{{"--headless", "--automation", "--data-dir", data.path().string(), "--ads-scenario", scenario}};
};

TEST_F(AdsSession, TheConsentStepAsksForTheFourFirstAdsInOrder) {
  Ask({{"op", "device"}, {"reachable", true}, {"memoryMB", 4096}});  // whatever this machine's network is
  int frames = 0;
  for (; frames < 600 && !Logged("GG >> Admob consent is send"); ++frames) Ask({{"op", "step"}});
  ASSERT_LT(frames, 600) << "the manager never reported its consent step";
  const json pending = Ask({{"op", "ads.pending"}})["requests"];
  ASSERT_EQ(pending.size(), 4u) << pending.dump();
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
  Ask({{"op", "wait"}, {"seconds", 0.6}});
  // Kept in a local: a loop over a field of a temporary answer would outlive the answer itself.
  const json history = Ask({{"op", "ads.history"}});
  for (const json& r : history["requests"]) EXPECT_EQ(r["outcome"], "filled") << r.dump();
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(AdsSession, AnInitialisationThatNeverCompletesLeavesTheManagerSilent) {
  Ask({{"op", "device"}, {"reachable", true}});
  Ask({{"op", "ads.init"}, {"adapters", {{{"name", "MobileAds"}, {"ready", true}}}}, {"complete", false}});
  Ask({{"op", "wait"}, {"seconds", 3}});
  EXPECT_FALSE(Logged("GG >> Admob consent is send"));
  EXPECT_TRUE(Ask({{"op", "ads.history"}})["requests"].empty());
}

}  // namespace
