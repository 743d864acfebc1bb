/*
 * Checks how a sandbox banner renews its ad: once one is delivered, the view asks for another
 * every refresh period until it is loaded afresh, destroyed or let go. Make builds a network from
 * a scenario, Watch notes the events of a view, and Frame moves game time on by some seconds and
 * returns the events noted since the last call. Requests are counted in net().History(), which
 * holds automatic reloads as well as the loads a test asks for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SandboxFixture.h"

namespace {

using ads::RequestOutcome;
using Log = std::vector<std::string>;

std::shared_ptr<ads::BannerView> SmallBanner(ads::SandboxNetwork& network,
                                             const std::string& unit = "b") {
  return network.CreateBanner(unit, ads::AdSize::Banner(), ads::AdPosition::Top);
}

// The period is held between 30 and 150 seconds, so 10 becomes 30 and 400 becomes 150, while false
// turns reloading off.
TEST_F(SandboxTest, ABannerThatDeliveredAnAdReloadsOnItsRefreshPeriodHeldWithinBounds) {
  struct Case {
    const char* name;
    const char* scenario;
    double period;  // 0: never reloads
  };
  // clang-format off
  const Case cases[] = {
      {"the default", "{}", 60},
      {"inside the bounds", R"({"units": {"b": {"refresh": 45}}})", 45},
      {"below the shortest", R"({"units": {"b": {"refresh": 10}}})", 30},
      {"the shortest", R"({"units": {"b": {"refresh": 30}}})", 30},
      {"beyond the longest", R"({"units": {"*": {"refresh": 400}}})", 150},
      {"switched off", R"({"units": {"b": {"refresh": false}}})", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new network for every case starts with an empty history, so the counts below belong to
    // this case alone.
    Make(c.scenario);
    auto banner = Watch(SmallBanner(net()));
    banner->LoadAd({});
    ASSERT_EQ(Frame(), Log{"loaded"}) << c.name;
    if (c.period == 0) {
      // 1000 seconds is far beyond the longest period of 150, so silence here means that no reload
      // was planned.
      EXPECT_EQ(Frame(1000), Log{}) << c.name;
      EXPECT_EQ(net().History().size(), 1u) << c.name;
      continue;
    }
    // The period runs from the answer to the last request. One hundredth of a second before its
    // end nothing has come; then the reload answers, and a period later the next one does. That
    // makes three requests: one load and two reloads.
    EXPECT_EQ(Frame(c.period - 0.01), Log{}) << c.name;
    EXPECT_EQ(Frame(0.01), Log{"loaded"}) << c.name;
    EXPECT_EQ(Frame(c.period), Log{"loaded"})
        << c.name << ": and again, a period after the reload's answer";
    EXPECT_EQ(net().History().size(), 3u) << c.name;
  }
}

// Each request uses up the next outcome of the sequence, reloads included: the first load fails,
// the second fills, the reload after 60 seconds fails and the one after that fills. That gives the
// four requests counted at the end.
TEST_F(SandboxTest, OnlyADeliveredAdStartsReloadsAndAFailedReloadKeepsTheAdAndTheCycle) {
  Make(R"({"units": {"b": {"sequence": ["fail", "fill", "fail", "fill"]}}})");
  auto banner = Watch(SmallBanner(net()));
  banner->Show();
  banner->LoadAd({});
  EXPECT_EQ(Frame(1000), Log{"failedToLoad: No fill."}) << "nothing delivered, nothing to refresh";
  // Show() was called before the load, but a view without an ad is not visible.
  EXPECT_FALSE(net().Showing().banners[0].visible);

  banner->LoadAd({});
  EXPECT_EQ(Frame(), Log{"loaded"});
  EXPECT_EQ(Frame(60), Log{"failedToLoad: No fill."});
  EXPECT_TRUE(net().Showing().banners[0].visible) << "a failed reload leaves the ad it had";
  EXPECT_EQ(Frame(60), Log{"loaded"});
  EXPECT_EQ(net().History().size(), 4u);
}

// The second load comes 20 seconds into the first cycle, so the old reload would fall due about 10
// seconds later, inside the 29.9 silent ones. The new cycle counts its 30 seconds from the second
// answer. Two loads and one reload make the three requests.
TEST_F(SandboxTest, ReloadingAfreshOrDestroyingABannerEndsItsReloadCycle) {
  Make(R"({"units": {"*": {"refresh": 30}}})");
  auto banner = Watch(SmallBanner(net()));
  banner->LoadAd({});
  EXPECT_EQ(Frame(20), Log{"loaded"});
  banner->LoadAd({});
  EXPECT_EQ(Frame(), Log{"loaded"});
  EXPECT_EQ(Frame(29.9), Log{}) << "the first load's reload, due at 30 s, went with it";
  EXPECT_EQ(Frame(0.1), Log{"loaded"});
  banner->Destroy();
  EXPECT_EQ(Frame(1000), Log{});
  EXPECT_EQ(net().History().size(), 3u);
  EXPECT_TRUE(net().Showing().banners.empty());
}

// The game may drop a view without destroying it (a tier's field overwritten by a new request).
// Nothing holds it then, its reload cycle included: it asks no more, while a view the game keeps
// reloads on. A reload already on its way is still answered, and that is the last request.
TEST_F(SandboxTest, ABannerTheGameLetsGoMakesNoMoreReloadRequests) {
  struct Case {
    const char* name;
    double letGoAt;        // seconds after the loads: they answer at 2 s, reload at 32 s, answer at 34 s
    std::size_t requests;  // of the view let go, in all
  };
  // Let go at 10 s, the view has made only its first request. At 33 s the reload of 32 s is
  // already out and is answered at 34 s, which makes two.
  const Case cases[] = {
      {"between two reloads", 10, 1},
      {"while a reload is on its way", 33, 2},
  };
  for (const Case& c : cases) {
    Make(R"({"units": {"*": {"refresh": 30, "latency": 2}}})");
    auto kept = Watch(SmallBanner(net(), "kept"), "kept ");
    auto dropped = Watch(SmallBanner(net(), "dropped"), "dropped ");
    kept->LoadAd({});
    dropped->LoadAd({});
    ASSERT_EQ(Frame(2), (Log{"kept loaded", "dropped loaded"})) << c.name;
    Frame(c.letGoAt - 2);
    // This gives up the last owning pointer. The test holds only while neither Watch nor the
    // network keeps another one, since a view still owned elsewhere would go on reloading.
    dropped.reset();
    Frame(500);
    std::size_t ofDropped = 0, ofKept = 0;
    for (const ads::RequestRecord& r : net().History()) {
      if (r.unit != "dropped") {
        ++ofKept;
        continue;
      }
      ++ofDropped;
      EXPECT_NE(r.outcome, RequestOutcome::Pending) << c.name << ": request " << r.id;
    }
    EXPECT_EQ(ofDropped, c.requests) << c.name;
    // One cycle takes 32 seconds, 30 of waiting and 2 of latency, so more than 500 seconds leave
    // room for about 15 reloads.
    EXPECT_GT(ofKept, 10u) << c.name << ": the kept view reloads on";
    ASSERT_EQ(net().Showing().banners.size(), 1u) << c.name;
    EXPECT_EQ(net().Showing().banners[0].unit, "kept") << c.name;
  }
}

TEST_F(SandboxTest, AManualUnitsReloadWaitsForCompleteLikeAnyRequest) {
  Make(R"({"units": {"*": {"manual": true}}})");
  auto banner = Watch(SmallBanner(net()));
  banner->LoadAd({});
  ASSERT_EQ(net().Complete(1, true), "");
  // The answer given by Complete is heard in this frame. The reload falls due within the same 60
  // seconds, but as the unit is manual it only joins Pending, so "loaded" appears once.
  EXPECT_EQ(Frame(60), Log{"loaded"});
  const std::vector<ads::RequestRecord> pending = net().Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].kind, ads::AdKind::Banner);
  // While the reload is held no further one is started, so the last entry of the history is still
  // this request when it fails below.
  EXPECT_EQ(Frame(1000), Log{}) << "held";
  ASSERT_EQ(net().CompleteOldest("b", false), "");
  EXPECT_EQ(Frame(), Log{"failedToLoad: No fill."});
  EXPECT_EQ(net().History().back().outcome, RequestOutcome::Failed);
}

}  // namespace
