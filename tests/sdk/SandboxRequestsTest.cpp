/*
 * Checks how a simulated ad network answers load requests: by hand, after a latency, from a
 * scripted sequence or by a fill rate. A typical test gives a JSON scenario to Make, creates ad
 * objects through net(), calls LoadAd and then Frame, which returns the log entries that arrived
 * since the last look. Pending and History give a second view of the same requests as records with
 * an id, unit, kind and outcome. Simulated time moves with Frame, except in the one test that
 * builds its own network on a real clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "SandboxFixture.h"

namespace {

using ads::AdKind;
using ads::RequestOutcome;
using ads::RequestRecord;
using Log = std::vector<std::string>;

TEST_F(SandboxTest, AManualRequestWaitsForCompleteAndItsAnswerReachesTheMainThread) {
  Make(R"({"units": {"*": {"manual": true}}})");
  auto ad = Watch(net().CreateInterstitial("inter-high"));
  ad->LoadAd({});
  EXPECT_EQ(Frame(3600), Log{}) << "time answers nothing of a manual unit";
  EXPECT_EQ(net().Pending(), (std::vector<RequestRecord>{{1, "inter-high", AdKind::Interstitial,
                                                          RequestOutcome::Pending}}));
  EXPECT_FALSE(ad->IsLoaded());

  // An empty string means the request was answered; a refusal returns its reason as text instead.
  // The handler's "loaded" entry is then read from the next Frame.
  EXPECT_EQ(net().Complete(1, true), "");
  EXPECT_TRUE(net().Pending().empty());
  EXPECT_EQ(Frame(), Log{"loaded"});
  EXPECT_TRUE(ad->IsLoaded());

  // The same object can ask again while it holds a filled ad. This request gets id 2, and
  // CompleteOldest finds it by unit name, so the caller needs no id.
  ad->LoadAd({});
  EXPECT_EQ(net().CompleteOldest("inter-high", false, "Timeout."), "");
  EXPECT_EQ(Frame(), Log{"failedToLoad: Timeout."});
  EXPECT_EQ(net().History(), (std::vector<RequestRecord>{
                                 {1, "inter-high", AdKind::Interstitial, RequestOutcome::Filled},
                                 {2, "inter-high", AdKind::Interstitial, RequestOutcome::Failed}}));
  EXPECT_FALSE(handlerOnCaller());
}

TEST_F(SandboxTest, CompleteSaysWhyWhenThereIsNothingToAnswer) {
  Make(R"({"units": {"*": {"manual": true}}})");
  // The returned pointer is dropped at the end of this statement, yet request 1 can still be
  // completed by its id on the next line.
  net().CreateRewarded("video")->LoadAd({});
  ASSERT_EQ(net().Complete(1, true), "");
  // The calls sit in the initializers, so they run from top to bottom while the array is built,
  // before the loop compares anything. They rely on request 1 being filled already and on nothing
  // else being pending.
  struct Case {
    const char* name;
    std::string why;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {"answered already", net().Complete(1, false), "request 1 was answered already (filled)"},
      {"no such id", net().Complete(7, true), "there is no request 7"},
      {"id zero", net().Complete(0, true), "there is no request 0"},
      {"unit with nothing pending", net().CompleteOldest("video", true), "no request of unit \"video\" is pending"},
      {"unknown unit", net().CompleteOldest("nope", true), "no request of unit \"nope\" is pending"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(c.why, c.expected) << c.name;
}

TEST_F(SandboxTest, TimedAnswersArriveAfterTheirLatencyInTimeOrder) {
  // The pair [1, 1] has equal ends, which fixes mid's latency at exactly 1 second and keeps the
  // times below predictable.
  Make(
      R"({"units": {"slow": {"latency": 2}, "quick": {"latency": 0.5}, "mid": {"latency": [1, 1]}}})");
  auto slow = Watch(net().CreateInterstitial("slow"), "slow ");
  auto quick = Watch(net().CreateRewarded("quick"), "quick ");
  auto mid = Watch(net().CreateInterstitial("mid"), "mid ");
  slow->LoadAd({});
  quick->LoadAd({});
  mid->LoadAd({});
  // The steps add up to 0.49, 0.50, 0.99, 1.00, 1.99 and 2.00 seconds after the loads. Each
  // latency is thus probed just before and exactly at its end, and an answer due exactly at the
  // end of a step belongs to that step.
  EXPECT_EQ(Frame(0.49), Log{});
  EXPECT_EQ(net().Pending().size(), 3u) << "a timed request is pending until its answer arrives";
  EXPECT_EQ(Frame(0.01), Log{"quick loaded"});
  EXPECT_EQ(Frame(0.49), Log{});
  EXPECT_EQ(Frame(0.01), Log{"mid loaded"});
  EXPECT_EQ(Frame(0.99), Log{});
  EXPECT_EQ(Frame(0.01), Log{"slow loaded"});
  // Answers due within one long step still come in time order.
  slow->LoadAd({});
  quick->LoadAd({});
  mid->LoadAd({});
  // The loads were made in the order slow, quick, mid and fall due after 2, 0.5 and 1 seconds. One
  // step of 5 covers all three, so a log in request order would fail here.
  EXPECT_EQ(Frame(5), (Log{"quick loaded", "mid loaded", "slow loaded"}));
}

TEST_F(SandboxTest, ARealClockAnswersOnTheNetworksThreadAfterTheLatency) {
  ads::SandboxNetwork::Options options;
  options.scenario = Scenario(R"({"units": {"*": {"latency": 0.2}}})");
  // The network gets a pointer to the fixture's stream. The network is a local and is destroyed
  // before the fixture, so the pointer stays valid for its whole life.
  options.random = &random_;
  ads::SandboxNetwork network(std::move(options));
  auto ad = Watch(network.CreateRewarded("video"));
  const auto asked = std::chrono::steady_clock::now();
  ad->LoadAd({});
  EXPECT_EQ(network.Pending().size(), 1u);
  // Polling stops after 5 seconds, so an answer that does not come fails the next expectation
  // instead of hanging the test.
  while (!ad->IsLoaded() && std::chrono::steady_clock::now() - asked < std::chrono::seconds(5))
    std::this_thread::sleep_for(
        std::chrono::milliseconds(5));  // the network's own clock is real here
  EXPECT_TRUE(ad->IsLoaded());
  // Only a lower bound is checked: an answer before 0.2 seconds would end the loop early and fail
  // here, while polling and thread scheduling may add any delay on top.
  EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(200));
  // A true IsLoaded does not prove that the handler has posted its entry yet, so Flush has to come
  // before Drain reads the log.
  network.Flush();
  EXPECT_EQ(Drain(), Log{"loaded"});
  EXPECT_FALSE(handlerOnCaller());
}

TEST_F(SandboxTest, AScriptedSequenceIsUsedUpFirstThenTheFillRateDecides) {
  struct Case {
    const char* name;
    const char* scenario;
    std::vector<bool> outcomes;   // of the first requests of unit "u"
    bool otherUnitFirst = false;  // unit "v" makes a request before
  };
  // clang-format off
  const Case cases[] = {
      {"script, then always", R"({"units": {"u": {"sequence": ["fail", "fill", "fail"], "fill": true}}})",
       {false, true, false, true, true}},
      {"script, then never", R"({"units": {"u": {"sequence": ["fill", "fill"], "fill": false}}})",
       {true, true, false, false}},
      {"empty script", R"({"units": {"u": {"sequence": [], "fill": 0}}})", {false, false}},
      // Each unit has its own copy of the default's script.
      {"the default's script", R"({"units": {"*": {"sequence": ["fail"]}}})", {false, true, true}, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new network for each case starts the history and the scripts over; otherwise the records
    // of earlier cases would be counted in got.
    Make(c.scenario);
    // Unit "v" uses up its "fail" first. If both units shared one script, "u" would then give
    // true, true, true instead of the expected false, true, true.
    if (c.otherUnitFirst) net().CreateInterstitial("v")->LoadAd({});
    auto ad = net().CreateInterstitial("u");
    for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
      ad->LoadAd({});
      Frame();
    }
    std::vector<bool> got;
    // The history also holds the request of "v" in the last case, so the records are filtered by
    // unit before they are compared.
    for (const RequestRecord& r : net().History())
      if (r.unit == "u") got.push_back(r.outcome == RequestOutcome::Filled);
    EXPECT_EQ(got, c.outcomes) << c.name;
  }
}

TEST_F(SandboxTest, AFillRateBetweenTheEndsDrawsFromTheNetworksStream) {
  auto outcomes = [&] {
    Make(R"({"units": {"*": {"fill": 0.5}}})");
    auto ad = net().CreateBanner("b", ads::AdSize::Banner(), ads::AdPosition::Top);
    std::string got;
    // All 40 requests are made through one banner before a single Frame, so a new load does not
    // replace the ones still waiting.
    for (int i = 0; i < 40; ++i) ad->LoadAd({});
    Frame();
    for (const RequestRecord& r : net().History())
      got += r.outcome == RequestOutcome::Filled ? 'F' : '-';
    return got;
  };
  // Draws advance random_, so its state is copied before the first run and put back before the
  // second. Without that the second run would continue the stream and could give other answers.
  const RandomStream start = random_;
  const std::string first = outcomes();
  random_ = start;
  EXPECT_EQ(outcomes(), first) << "the same stream, the same answers";
  // With 40 draws at 0.5 about 20 fills are expected, with a standard deviation near 3.2. The
  // limits lie 12 away on each side, wide enough for chance but not for a rate stuck near 0 or 1.
  const auto fills = std::count(first.begin(), first.end(), 'F');
  EXPECT_GT(fills, 8) << first;
  EXPECT_LT(fills, 32) << first;
}

TEST_F(SandboxTest, SettingTheFillAtRunTimeDropsTheScriptAndStarReachesEveryUnit) {
  Make(
      R"({"units": {"*": {"fill": false}, "u": {"sequence": ["fail", "fail", "fail"]}, "w": {"fill": true}}})");
  auto u = net().CreateInterstitial("u");
  auto w = net().CreateInterstitial("w");
  // The outcome is settled when LoadAd is called, not when the answer arrives. All three requests
  // are answered by the one Frame below, yet each keeps the result of the settings that held when
  // it was made.
  u->LoadAd({});
  net().SetFill("u", 1);
  u->LoadAd({});
  net().SetFill("*", 0);
  w->LoadAd({});
  Frame();
  const std::vector<RequestRecord> history = net().History();
  // The size is asserted, not just expected, because the lines below index the vector and must not
  // run on a shorter one.
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].outcome, RequestOutcome::Failed) << "the script's first step";
  EXPECT_EQ(history[1].outcome, RequestOutcome::Filled) << "the script is gone, the new rate holds";
  EXPECT_EQ(history[2].outcome, RequestOutcome::Failed) << "\"*\" overrides the unit's own fill";
}

TEST_F(SandboxTest, LeavingManualAnswersTheHeldRequests) {
  Make(R"({"units": {"*": {"manual": true, "latency": 1}}})");
  auto ad = Watch(net().CreateInterstitial("i"));
  ad->LoadAd({});
  // Ten seconds is far beyond the latency of 1, which shows that the latency does not run while
  // the unit is manual.
  EXPECT_EQ(Frame(10), Log{});
  net().SetManual("*", false);
  // The latency starts when manual mode is left, not at the load: nothing has come after 0.9
  // seconds, and the answer arrives at 1.0.
  EXPECT_EQ(Frame(0.9), Log{});
  EXPECT_EQ(Frame(0.1), Log{"loaded"});
}

TEST_F(SandboxTest, HistoryListsEveryKindOfRequestSinceAnIndexAndPendingTheOutstandingOnes) {
  Make(R"({"units": {"*": {"manual": true}}})");
  auto inter = net().CreateInterstitial("i");
  auto video = net().CreateRewarded("r");
  auto banner = net().CreateBanner("b", ads::AdSize::MediumRectangle(), ads::AdPosition::Center);
  inter->LoadAd({});
  video->LoadAd({});
  banner->LoadAd({});
  // A null callback is accepted. Request 4 is still recorded and can be completed below, with only
  // the history to show for it.
  net().LoadRewardedInterstitial("ri", {}, nullptr);
  net().LoadAppOpen("ao", {}, nullptr);
  ASSERT_EQ(net().Complete(2, true), "");
  ASSERT_EQ(net().Complete(4, false), "");

  std::vector<std::string> shown;
  for (const RequestRecord& r : net().History())
    shown.push_back(std::to_string(r.id) + " " + r.unit + " " + ToString(r.kind) + " " +
                    ToString(r.outcome));
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "1 i interstitial pending", "2 r rewarded filled", "3 b banner pending",
                       "4 ri rewardedInterstitial failed", "5 ao appOpen pending"}));
  std::size_t next = 0;
  // The index counts from zero, so 3 skips ids 1 to 3 and returns 4 and 5. next becomes 5, the
  // place to continue from.
  const std::vector<RequestRecord> later = net().History(3, &next);
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[0].id, 4u);
  EXPECT_EQ(next, 5u);
  // Reading from the end gives an empty list and leaves next unchanged, so a caller can poll with
  // one variable.
  EXPECT_TRUE(net().History(next, &next).empty());
  EXPECT_EQ(next, 5u);

  std::vector<std::uint64_t> pending;
  for (const RequestRecord& r : net().Pending()) pending.push_back(r.id);
  EXPECT_EQ(pending, (std::vector<std::uint64_t>{1, 3, 5}));
}

TEST_F(SandboxTest, LoadsByUnitHandOverAnAdOrAnError) {
  Make(R"({"units": {"ri": {"fill": true}, "ao": {"fill": false}}})");
  std::shared_ptr<ads::RewardedInterstitialAd> delivered;
  std::string failure = "none";
  // One callback judges its result by the error and the other by the ad, so together they check
  // that both arguments agree with the outcome. The locals are captured by reference and are read
  // only after Frame has delivered both answers.
  net().LoadRewardedInterstitial("ri", {}, [&](auto ad, const ads::LoadAdError* error) {
    Post(error ? "error" : "ad");
    delivered = ad;
  });
  net().LoadAppOpen("ao", {}, [&](auto ad, const ads::LoadAdError* error) {
    Post(ad ? "ad" : "error");
    if (error) failure = error->message;
  });
  EXPECT_EQ(Frame(), (Log{"ad", "error"}));
  ASSERT_TRUE(delivered);
  EXPECT_EQ(delivered->unit(), "ri");
  EXPECT_EQ(failure, "No fill.");
  EXPECT_FALSE(handlerOnCaller());
}

TEST_F(SandboxTest, InitializationReportsItsAdaptersAfterItsLatency) {
  struct Case {
    const char* name;
    const char* scenario;
    double latency;
    std::vector<std::string> adapters;  // "name state description"
  };
  // clang-format off
  const Case cases[] = {
      {"the built-in adapters", "{}", 0, {"MobileAds 1 Ready", "AppLovinMediationAdapter 1 Ready"}},
      {"from the scenario",
       R"({"initialization": {"latency": 1.5, "adapters": [{"name": "MobileAds", "ready": false, "description": "No network"}]}})",
       1.5, {"MobileAds 0 No network"}},
      {"none at all", R"({"initialization": {"adapters": []}})", 0, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Make(c.scenario);
    std::vector<std::string> got;
    bool completed = false;
    net().Initialize([&](const ads::AdapterStatusMap& statuses) {
      // The order of the entries is part of the check: MobileAds is expected before
      // AppLovinMediationAdapter, which is not alphabetical. The state is compared as a number, 1
      // for ready and 0 for not ready.
      for (const auto& [name, s] : statuses)
        got.push_back(name + " " + std::to_string(static_cast<int>(s.initializationState)) + " " +
                      s.description);
      completed = true;
    });
    // A latency of 1.5 is probed at 1.49 and again at 1.50. Cases with no latency skip this step,
    // which would otherwise be a negative time.
    if (c.latency > 0) {
      Frame(c.latency - 0.01);
      EXPECT_FALSE(completed) << c.name;
    }
    Frame(0.01);
    EXPECT_TRUE(completed) << c.name;
    EXPECT_EQ(got, c.adapters) << c.name;
    EXPECT_EQ(net().InitializeCalls(), 1) << c.name;
  }
}

TEST_F(SandboxTest, TheAppLovinConsentCallsAreRecorded) {
  Make();
  EXPECT_TRUE(net().AppLovinConsentCalls().empty());
  net().AppLovinSetHasUserConsent(true);
  net().AppLovinSetHasUserConsent(false);
  // Both values are kept in call order; a later call does not replace an earlier one.
  EXPECT_EQ(net().AppLovinConsentCalls(), (std::vector<bool>{true, false}));
}

}  // namespace
