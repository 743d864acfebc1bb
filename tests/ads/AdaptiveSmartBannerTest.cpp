/*
 * Runs the same tests over two banner kinds, each described by a table of function pointers, state
 * pointers and expected texts. A request starts at the High unit, a failure moves on to Medium and
 * then Low, and a delivery ends the walk. The tests answer requests by hand through the fake
 * network, then compare the lines, reports and asked units of that step. Tier flags and load
 * status are static, while the views belong to the manager. The last test swaps in a network whose
 * views throw on show and expects a logged line instead of an escaping exception.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "FakeNetwork.h"
#include "SandboxManager.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"
#include "ads/MediationHandler.h"
#include "ads/NextTierHook.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/log/Logging.h"
#include "sdk/Device.h"

namespace {

using M = AdmobAdsManager;
using E = AdmobGAEvents;
using Lines = std::vector<std::string>;
using Units = std::vector<std::string>;
using Reports = std::vector<E>;
using Flags = std::array<bool, 3>;  // High, Medium, Low
using ads::AdKind;
using ads::AdPosition;

// The small banner's three units, which the adaptive and the smart banner ask too.
const Units kStrip = {"ADMOB_BANNER_AD_ID_HIGH__ECPM", "ADMOB_BANNER_AD_ID_MEDIUM__ECPM",
                      "ADMOB_BANNER_AD_ID_LOW__ECPM"};
// One tier's lines and reports; a null line: the step writes none.
struct TierSays {
  // Written at the load call itself for the current tier, or straight after the failure line when
  // the tier above has just failed.
  const char* request;
  E requestReport;
  const char* loaded;
  E loadedReport;
  // Compared as a prefix, since the network's error text is appended to it.
  const char* failed;  // the failure text follows
  E failedReport;
  // Null for the adaptive banner's Medium tier, so check it before building a string from it.
  const char* displayed;
  // The closed report differs by tier, but the line written with it is shared by the three tiers
  // and sits in Strip::closed.
  E displayedReport, closedReport;
  // Written before the view is looked at, so it also appears when the tier has no view to show.
  const char* showCall;
  E showReport;
  // Follows the show-call line when there is a view. It has no report, so a good show gives two
  // lines and one report.
  const char* willDisplay;
};

// One of the two strip banners: its operations, its state and what it says.
struct Strip {
  // Becomes part of the generated test names, so it must be unique among the strips and hold only
  // letters, digits and underscores.
  const char* name;
  void (*load)(M& m);
  void (*show)(M& m, AdPosition position);
  void (*hide)(M& m);
  bool (*ready)(const M& m);
  AdLoadingStatus* status;
  // Pointers to members, in High, Medium, Low order: the views are held by a manager instance and
  // need one to be read.
  std::shared_ptr<ads::BannerView> M::*views[3];
  // Plain pointers, unlike the views, because the flags are static members. The index order must
  // match that of views, tiers and kStrip.
  bool* flags[3];
  // Gains an entry when High is requested; a High delivery takes it back, so a later failed reload
  // finds nothing here to run.
  NextTierHook* mediumHook;
  // The same arrangement one tier down: a Medium request adds the entry and a Medium delivery
  // removes it.
  NextTierHook* lowHook;
  TierSays tiers[3];
  const char* closed;
  // Written for the view's "paid" event, once for each time it is raised.
  const char* clicked;
  E clickedReport;
  // Written once per view hidden, so the number of these lines depends on how many views the hide
  // reaches.
  const char* hideLine;
  // A show on the Low flag with no Low view: what follows the show-call line, and what it asks.
  Lines lowShowWithoutView;
  // Holds the show's own report too, whereas lowShowWithoutView leaves out the show-call line; the
  // test adds that line itself.
  Reports lowShowWithoutViewReports;
  // Empty for the adaptive banner, which only says the ad is not loaded. The smart banner requests
  // the Low unit on the spot.
  Units lowShowWithoutViewAsks;
  // After a hide with the High and the Medium view on screen, what is still on screen.
  Units hideLeaves;
};

// clang-format off
const Strip kAdaptive{
    "adaptive", [](M& m) { m.LoadSmallAdaptiveBanner(); },
    [](M& m, AdPosition position) { m.ShowSmallAdaptiveBanner(position); },
    [](M& m) { m.HideSmallAdaptiveBannerEvent(); }, [](const M& m) { return m.IsSmallAdaptiveBannerReady(); },
    &MediationHandler::smallAdaptiveBannerStatus,
    {&M::SmallAdaptiveBannerhighEcpm, &M::SmallAdaptiveBannerMediumEcpm, &M::SmallAdaptiveBannerLowEcpm},
    {&M::smallAdaptiveBanner_High_Ecpm, &M::SmallAdaptiveBanner_Medium_Ecpm, &M::SmallAdaptiveBanner_Low_Ecpm},
    &M::SmallAdaptivebannerMediumEcpm, &M::SmallAdaptivebannerLowEcpm,
    {{"GG >> Admob:smallAdaptiveBanner:LoadRequest_H_Ecpm", E::LoadSmallAdaptiveBanner_H_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:Loaded_H_Ecpm", E::SmallAdaptiveBannerLoaded_H_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:NoInventory_H_Ecpm :: ", E::SmallAdaptiveBannerNoInventory_H_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:Displayed_H_Ecpm", E::SmallAdaptiveBannerDisplayed_H_Ecpm,
      E::SmallAdaptiveBannerClosed_H_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:ShowCall_H_Ecpm", E::ShowSmallAdaptiveBanner_H_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:WillDisplay_H_Ecpm"},
     {"GG >> Admob:smallAdaptiveBanner:LoadRequest_M_Ecpm", E::LoadSmallAdaptiveBanner_M_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:Loaded_M_Ecpm", E::SmallAdaptiveBannerLoaded_M_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:NoInventory_M_Ecpm :: ", E::SmallAdaptiveBannerNoInventory_M_Ecpm,
      nullptr, E::SmallAdaptiveBannerDisplayed_M_Ecpm,  // the Medium opening writes no line
      E::SmallAdaptiveBannerClosed_M_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:ShowCall_M_Ecpm", E::ShowSmallAdaptiveBanner_M_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:WillDisplay_M_Ecpm"},
     {"GG >> Admob:smallAdaptiveBanner:LoadRequest_L_Ecpm", E::LoadSmallAdaptiveBanner_L_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:Loaded_L_Ecpm", E::SmallAdaptiveBannerLoaded_L_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:NoInventory_L_Ecpm :: ", E::SmallAdaptiveBannerNoInventory_L_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:Displayed_L_Ecpm", E::SmallAdaptiveBannerDisplayed_L_Ecpm,
      E::SmallAdaptiveBannerClosed_L_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:ShowCall_L_Ecpm", E::ShowSmallAdaptiveBanner_L_Ecpm,
      "GG >> Admob:smallAdaptiveBanner:WillDisplay_L_Ecpm"}},
    "GG >> Admob:smallAdaptiveBanner:Closed", "GG >> Admob:smallAdaptiveBanner:Clicked", E::SmallAdaptiveBannerClicked,
    "GG >> Admob:smallAdaptiveBanner:Hide",
    {"GG >> Admob:smallAdaptiveBanner:AdNotLoaded_L_Ecpm"}, {E::ShowSmallAdaptiveBanner_L_Ecpm}, {},
    {},
};

// Copies entries of kStrip while it is initialised, so kStrip must stay defined above it in this
// file.
const Strip kSmart{
    "smart", [](M& m) { m.LoadSmallSmartBanner(); },
    [](M& m, AdPosition position) { m.ShowSmallSmartBanner(position); },
    [](M& m) { m.HideSmallSmartBannerEvent(); }, [](const M& m) { return m.IsSmallSmartBannerReady(); },
    &MediationHandler::smallSmartBannerStatus,
    {&M::SmallSmartBannerHighEcpm, &M::SmallSmartBannermediumEcpm, &M::SmallSmartBannerLowEcpm},
    {&M::SmallSmartBanner_High_Ecpm, &M::SmallSmartBanner_Medium_Ecpm, &M::SmallSmartBanner_Low_Ecpm},
    &M::SmallsmartBannermediumEcpm, &M::SmallsmartBannerLowEcpm,
    {{"GG >> Admob:smallSmartBanner:LoadRequest", E::LoadSmallSmartBanner_H_Ecpm,
      "GG >> Admob:smallSmartBanner:Loaded", E::SmallSmartBannerLoaded_H_Ecpm,
      "GG >> Admob:smallSmartBanner:NoInventory_H_Ecpm :: ", E::SmallSmartBannerNoInventory_H_Ecpm,
      "GG >> Admob:smallSmartBanner:Displayed", E::SmallSmartBannerDisplayed_H_Ecpm,
      E::SmallSmartBannerClosed_H_Ecpm,
      "GG >> Admob:smallSmartBanner:ShowCall_H_Ecpm", E::ShowSmallSmartBanner_H_Ecpm,
      "GG >> Admob:smallSmartBanner:WillDisplay_H_Ecpm"},
     {"GG >> Admob:smallSmartBanner:LoadRequest_M_Ecpm", E::LoadSmallSmartBanner_M_Ecpm,
      "GG >> Admob:smallSmartBanner:Loaded_M_Ecpm)", E::SmallSmartBannerLoaded_M_Ecpm,  // with the parenthesis
      "GG >> Admob:smallSmartBanner:NoInventory_M_Ecpm :: ", E::SmallSmartBannerNoInventory_M_Ecpm,
      "GG >> Admob:smallSmartBanner:Displayed_M_Ecpm", E::SmallSmartBannerDisplayed_M_Ecpm,
      E::SmallSmartBannerClosed_M_Ecpm,
      "GG >> Admob:smallSmartBanner:ShowCall_M_Ecpm", E::ShowSmallSmartBanner_M_Ecpm,
      "GG >> Admob:smallSmartBanner:WillDisplay_M_Ecpm"},
     {"GG >> Admob:smallSmartBanner:LoadRequest_L_Ecpm", E::LoadSmallSmartBanner_L_Ecpm,
      "GG >> Admob:smallSmartBanner:Loaded_L_Ecpm)", E::SmallSmartBannerLoaded_L_Ecpm,  // with the parenthesis
      "GG >> Admob:smallSmartBanner:NoInventory_L_Ecpm :: ", E::SmallSmartBannerNoInventory_L_Ecpm,
      "GG >> Admob:smallSmartBanner:Displayed_L_Ecpm", E::SmallSmartBannerDisplayed_L_Ecpm,
      E::SmallSmartBannerClosed_L_Ecpm,
      "GG >> Admob:smallSmartBanner:ShowCall_L_Ecpm", E::ShowSmallSmartBanner_L_Ecpm,
      "GG >> Admob:smallSmartBanner:WillDisplay_L_Ecpm"}},
    "GG >> Admob:smallSmartBanner:Closed", "GG >> Admob:smallSmartBanner:Clicked", E::SmallSmartBannerClicked,
    "GG >> Admob:smallSmartBanner:Hide",
    {"GG >> Admob:smallSmartBanner:AdNotLoaded", "GG >> Admob:smallSmartBanner:LoadRequest_L_Ecpm"},
    {E::ShowSmallSmartBanner_L_Ecpm, E::LoadSmallSmartBanner_L_Ecpm}, {kStrip[2]},
    {kStrip[0]},  // only the current tier's view is hidden
};
// clang-format on

void PrintTo(const Strip* strip, std::ostream* os) {
  *os << strip->name;
}

// The manager after start-up, driving one strip banner. The small banner's start-up request
// on the High unit stays unanswered: it is older than any of this banner's, so the banner's
// requests are answered by their own number.
class StripBannerTest : public SandboxManagerTest {
 protected:
  explicit StripBannerTest(const Strip& strip) : b(strip) {}

  // Runs no frame, unlike AnswerMine and Raise: what a load writes and asks can be checked right
  // after the call.
  void Load() { b.load(*manager); }
  void Show(AdPosition position) { b.show(*manager, position); }
  void Hide() { b.hide(*manager); }
  bool Ready() const { return b.ready(*manager); }
  // Returns a shared owner, so a test that keeps the result keeps the view object alive after the
  // manager has dropped it.
  std::shared_ptr<ads::BannerView> View(int tier) const { return manager->*b.views[tier]; }
  Flags TierFlags() const { return {*b.flags[0], *b.flags[1], *b.flags[2]}; }
  // The value-initialised array starts all false, so Only(1) gives {false, true, false}.
  static Flags Only(int tier) {
    Flags only{};
    only[tier] = true;
    return only;
  }

  // Answers the newest pending request of the tier's unit: this banner's request or reload.
  void AnswerMine(int tier, bool fill, const std::string& error = "") {
    // Zero means that no request was found, which the first assertion below turns into a failure.
    std::uint64_t id = 0;
    // The loop has no break, so the last match wins. On the High unit the small banner's older
    // request comes first and is passed over.
    for (const ads::RequestRecord& r : network->Pending())
      if (r.unit == Unit(kStrip[tier])) id = r.id;
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with the
    // request unanswered.
    ASSERT_NE(id, 0u) << "nothing pending on " << kStrip[tier];
    ASSERT_EQ(network->Complete(id, fill, error), "");
    // The answer takes effect through the manager's main-thread work, so a frame has to run before
    // a test looks at the outcome.
    Frame();
  }
  // A request, whose tiers above `tier` fail before `tier` delivers.
  void DeliverFrom(int tier) {
    // For tier 2 this makes three requests in turn: High fails, Medium fails, Low delivers. The
    // lines and reports of the whole walk stay unread for the caller.
    Load();
    for (int above = 0; above < tier; ++above) AnswerMine(above, false);
    AnswerMine(tier, true);
  }
  // The network's refresh period passes: each delivered view asks again, and waits.
  void Refresh() {
    // The reload that this triggers stays pending until AnswerMine picks it as the newest request
    // on the unit.
    network->AdvanceTime(60);
    Frame();
  }
  // The event goes to a view by its unit name, and the frame afterwards lets the manager handle it
  // before the test reads the result.
  void Raise(int tier, const char* event) {
    ASSERT_EQ(network->Raise(Unit(kStrip[tier]), event), "");
    Frame();
  }
  // The views made from the strip units (the small banner's included), not destroyed.
  std::size_t StripViews() const {
    // Told apart by size, not by unit. The small banner's view is counted as well, which is why
    // the expected totals are written as 1u plus this strip's own views.
    std::size_t n = 0;
    for (const ads::ShownBanner& banner : Banners())
      if (banner.size != ads::AdSize::Kind::MediumRectangle) ++n;
    return n;
  }
  ::testing::AssertionResult Silent() {
    // Takes all three records before judging, so the next check starts fresh whatever the outcome.
    // Only banner requests are looked at; a request for another ad kind would not show here.
    const Lines lines = NewLines();
    const std::size_t reports = NewReports().size(), asked = NewRequests(AdKind::Banner).size();
    if (lines.empty() && reports == 0 && asked == 0) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << lines.size() << " lines (";
    for (const std::string& line : lines) failure << "\"" << line << "\" ";
    return failure << "), " << reports << " reports, " << asked << " requests";
  }

  // A reference to one of the two constants above, which outlive each fixture.
  const Strip& b;
};

// The parameter's base comes first: it is read while the fixture is made.
class StripTest : public ::testing::WithParamInterface<const Strip*>, public StripBannerTest {
 protected:
  StripTest() : StripBannerTest(*GetParam()) {}
};

// Covers the first request from a quiet start: what it writes, what view it makes, and that a
// repeat while the request is out changes nothing.
TEST_P(StripTest, NothingAsksForItAndASecondRequestWaitsAtTheGuard) {
  Frame(600);
  EXPECT_EQ(Pending(AdKind::Banner), (Units{kStrip[0], "ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM"}))
      << "start-up asks only the small and the medium banner";
  EXPECT_EQ(*b.status, AdLoadingStatus::NotLoaded);
  EXPECT_EQ(TierFlags(), Only(0));
  Forget();

  Load();
  EXPECT_EQ(NewLines(), Lines{b.tiers[0].request});
  EXPECT_EQ(NewReports(), Reports{b.tiers[0].requestReport});
  EXPECT_EQ(NewRequests(AdKind::Banner), Units{kStrip[0]});
  EXPECT_EQ(*b.status, AdLoadingStatus::Loading);
  // The High request has already queued the step to Medium, before it is known whether High fails.
  EXPECT_EQ(b.mediumHook->Count(), 1u);
  const ads::ShownBanner made = Banners().back();
  EXPECT_EQ(made.unit, kStrip[0]);
  EXPECT_EQ(made.size, ads::AdSize::Kind::AnchoredAdaptive);
  EXPECT_EQ(made.width, -1) << "the full width";
  EXPECT_EQ(made.position, static_cast<int>(AdPosition::Top));
  EXPECT_FALSE(made.visible);

  // Kept to show that the second load neither replaces the view nor adds a second entry to the
  // hook.
  const auto view = View(0);
  Load();
  EXPECT_TRUE(Silent()) << "the request is still out";
  EXPECT_EQ(View(0), view);
  EXPECT_EQ(b.mediumHook->Count(), 1u);
}

// Two rounds: after the Low unit fails the flags go back to High, so the next request asks
// High again; every request destroys the view its tier had before (the test keeps each view,
// so one that was only let go would still count).
TEST_P(StripTest, EveryUnitFailingWalksDownThenStartsOverFromHigh) {
  // Holds an owner for each view made, so the count falls only when the manager destroys a view
  // explicitly.
  std::vector<std::shared_ptr<ads::BannerView>> kept;
  Load();
  kept.push_back(View(0));
  for (int round : {1, 2}) {
    // Round 1 starts with 2 views (the small banner's and High) and grows to 4 as Medium and Low
    // are tried. Round 2 starts at 4 and must stay there, each new view replacing the old one of
    // its tier.
    const std::size_t views = StripViews();
    for (int tier = 0; tier < 3; ++tier) {
      Forget();
      AnswerMine(tier, false, "Out of ads.");
      const Lines lines = NewLines();
      const Reports reports = NewReports();
      ASSERT_FALSE(lines.empty()) << "round " << round << ", tier " << tier;
      EXPECT_TRUE(StartsWith(lines[0], b.tiers[tier].failed + kOutOfAds)) << lines[0];
      // While a lower tier is left, the failure leads straight into the next request, so the
      // status stays Loading; NoInventory appears only once Low has failed.
      EXPECT_EQ(*b.status, tier < 2 ? AdLoadingStatus::Loading : AdLoadingStatus::NoInventory);
      EXPECT_FALSE(Ready());
      if (tier < 2) {
        // The first line is the failure, checked above as a prefix; what remains must be exactly
        // the next tier's request.
        EXPECT_EQ(Lines(lines.begin() + 1, lines.end()), Lines{b.tiers[tier + 1].request});
        EXPECT_EQ(reports, (Reports{b.tiers[tier].failedReport, b.tiers[tier + 1].requestReport}));
        // A failure takes no entry from the hook, so entries can outlast a round, yet one failure
        // must still lead to one request.
        EXPECT_EQ(NewRequests(AdKind::Banner), Units{kStrip[tier + 1]})
            << "one request, whatever the hook holds";
        EXPECT_EQ(TierFlags(), Only(tier + 1));
        kept.push_back(View(tier + 1));
      } else {
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_EQ(reports, Reports{b.tiers[2].failedReport});
        EXPECT_TRUE(NewRequests(AdKind::Banner).empty());
        EXPECT_EQ(TierFlags(), Only(0)) << "back to High";
      }
      if (round == 2) {
        EXPECT_EQ(StripViews(), views) << "tier " << tier << ": the old view went";
      }
    }
    // A long quiet stretch must ask nothing; starting over needs an explicit Load.
    Frame(600);
    EXPECT_TRUE(NewRequests(AdKind::Banner).empty()) << "no retry of its own";
    Load();
    EXPECT_EQ(NewLines(), Lines{b.tiers[0].request});
    EXPECT_EQ(NewRequests(AdKind::Banner), Units{kStrip[0]}) << "round " << round << ": High again";
    kept.push_back(View(0));
  }
  EXPECT_EQ(StripViews(), 1u + 3u) << "the small banner's view and one view per tier";
}

// A failed reload moves the flag without making the next tier's view. High delivered, so its hook
// entry is gone, and Medium becomes current with nothing requested until someone loads.
TEST_P(StripTest, WithTheMediumFlagAndNoMediumViewAShowShowsNothing) {
  DeliverFrom(0);
  Refresh();
  AnswerMine(0, false);  // the High banner's reload fails
  EXPECT_EQ(TierFlags(), Only(1));
  EXPECT_FALSE(Ready());
  EXPECT_EQ(*b.status, AdLoadingStatus::NoInventory);
  Forget();
  Frame();
  EXPECT_TRUE(NewRequests(AdKind::Banner).empty())
      << "the delivery took the entry back: Medium is not asked";

  Show(AdPosition::Bottom);
  EXPECT_EQ(NewLines(), Lines{b.tiers[1].showCall});
  EXPECT_EQ(NewReports(), Reports{b.tiers[1].showReport});
  EXPECT_TRUE(VisibleBanners().empty());
  EXPECT_TRUE(NewRequests(AdKind::Banner).empty());

  // The High view still exists and can raise events, but its handler answers only while High is
  // the current tier.
  Raise(0, "paid");
  EXPECT_TRUE(Silent()) << "the High view's tier is no longer current";

  // The load starts at the flagged tier, so it asks Medium here and not High.
  Load();
  EXPECT_EQ(NewRequests(AdKind::Banner), Units{kStrip[1]});
}

// Same path one tier lower, High failing first and Medium losing its reload. The two strips differ
// here, so the expectations come from the table.
TEST_P(StripTest, WithTheLowFlagAndNoLowView) {
  DeliverFrom(1);
  Refresh();
  AnswerMine(1, false);  // the Medium banner's reload fails
  ASSERT_EQ(TierFlags(), Only(2));
  // Confirms the setup: with a Low view present, the show would take a different path and the
  // expectations below would not apply.
  ASSERT_EQ(View(2), nullptr);
  Forget();
  Show(AdPosition::Bottom);
  Lines expected{b.tiers[2].showCall};
  expected.insert(expected.end(), b.lowShowWithoutView.begin(), b.lowShowWithoutView.end());
  EXPECT_EQ(NewLines(), expected);
  EXPECT_EQ(NewReports(), b.lowShowWithoutViewReports);
  EXPECT_EQ(NewRequests(AdKind::Banner), b.lowShowWithoutViewAsks);
  EXPECT_TRUE(VisibleBanners().empty());
}

// Gets two views on screen by letting High fail its reload while shown, then loading and showing
// Medium. A failed reload leaves the old banner visible.
TEST_P(StripTest, AHideWithTheHighAndTheMediumViewUp) {
  DeliverFrom(0);
  Show(AdPosition::Bottom);
  Refresh();
  AnswerMine(0, false);
  Load();
  AnswerMine(1, true);
  Show(AdPosition::Bottom);
  ASSERT_EQ(VisibleBanners(), (Units{kStrip[0], kStrip[1]}))
      << "the High view still holds its banner";
  Forget();
  Hide();
  // One hide line for each view that went: 2 - 0 = 2 lines for the adaptive banner, 2 - 1 = 1 for
  // the smart one.
  EXPECT_EQ(NewLines(), Lines(2 - b.hideLeaves.size(), b.hideLine));
  EXPECT_EQ(VisibleBanners(), b.hideLeaves);
  EXPECT_EQ(TierFlags(), Only(1));
  // Hiding leaves the tier and its loaded state alone, so the banner can be shown again without a
  // new request.
  EXPECT_TRUE(Ready());
  EXPECT_EQ(StripViews(), 1u + 2u) << "hidden, not destroyed";
}

// Switches off one condition at a time. Both stop a load, but they differ on a show, which
// showActs records.
TEST_P(StripTest, TheSdkAndTheNetworkHoldItBack) {
  const struct {
    const char* name;
    void (*set)(M& m, bool on);
    // True when a show still writes its show-call line with the condition off; without the SDK the
    // show is silent.
    bool showActs;
  } guards[] = {
      {"isAdmobInitialized", [](M& m, bool on) { m.isAdmobInitialized = on; }, false},
      {"a reachable network", [](M&, bool on) { Device::SetReachable(on); }, true},
  };
  for (const auto& g : guards) {
    g.set(*manager, false);
    Forget();
    Load();
    EXPECT_TRUE(Silent()) << g.name;
    Show(AdPosition::Bottom);
    EXPECT_EQ(NewLines(), g.showActs ? Lines{b.tiers[0].showCall} : Lines{}) << g.name;
    // Switched back before the next entry, so each condition is tried on its own.
    g.set(*manager, true);
  }
  Forget();
  // A normal High request now shows that the refused calls left no tier change or loading status
  // behind.
  Load();
  EXPECT_EQ(NewRequests(AdKind::Banner), Units{kStrip[0]});
}

INSTANTIATE_TEST_SUITE_P(Banners, StripTest, ::testing::Values(&kAdaptive, &kSmart),
                         [](const auto& info) { return std::string(info.param->name); });

// ---- Each tier delivering --------------------------------------------------------------------

class StripTierTest : public ::testing::WithParamInterface<std::tuple<const Strip*, int>>,
                      public StripBannerTest {
 protected:
  // The parameter's base is listed first here too, since both initialisers read it.
  StripTierTest() : StripBannerTest(*std::get<0>(GetParam())), tier(std::get<1>(GetParam())) {}
  const int tier;
};

// Follows one tier through its life: delivery, show, opening, closing, paid events and a reload.
// The suite below runs it for three tiers of two strips, six cases.
TEST_P(StripTierTest, TheTierThatDeliversShowsAndHearsItsViewsEvents) {
  const TierSays& says = b.tiers[tier];
  DeliverFrom(tier);
  EXPECT_EQ(TierFlags(), Only(tier));
  EXPECT_TRUE(Ready());
  EXPECT_EQ(*b.status, AdLoadingStatus::Loaded);
  const Lines lines = NewLines();
  ASSERT_FALSE(lines.empty());
  // DeliverFrom left the request and failure lines of the tiers above unread, so only the last
  // line and the last report belong to this delivery.
  EXPECT_EQ(lines.back(), says.loaded);
  EXPECT_EQ(NewReports().back(), says.loadedReport);
  // The delivery takes back its own request's entry; a failure took none.
  EXPECT_EQ(b.mediumHook->Count(), tier == 0 ? 0u : 1u);
  // Tier 0 ends with 0 and 0, tier 1 with 1 and 0, tier 2 with 1 and 1, as each failed tier leaves
  // its entry behind.
  EXPECT_EQ(b.lowHook->Count(), tier == 2 ? 1u : 0u);
  Forget();
  Load();
  EXPECT_TRUE(Silent()) << "a delivered banner asks nothing more";

  Show(AdPosition::Bottom);
  EXPECT_EQ(NewLines(), (Lines{says.showCall, says.willDisplay}));
  EXPECT_EQ(NewReports(), Reports{says.showReport});
  EXPECT_EQ(VisibleBanners(), Units{kStrip[tier]});
  // The view was made at the top; the position passed to the show replaces that.
  EXPECT_EQ(Banners().back().position, static_cast<int>(AdPosition::Bottom)) << "the show moves it";

  Raise(tier, "opening");
  // With no text in the table the opening must write nothing, though its report is still expected.
  EXPECT_EQ(NewLines(), says.displayed ? Lines{says.displayed} : Lines{});
  EXPECT_EQ(NewReports(), Reports{says.displayedReport});
  Raise(tier, "closed");
  EXPECT_EQ(NewLines(), Lines{b.closed});
  EXPECT_EQ(NewReports(), Reports{says.closedReport});
  Raise(tier, "paid");
  Raise(tier, "paid");
  EXPECT_EQ(NewLines(), (Lines{b.clicked, b.clicked}));
  EXPECT_EQ(NewReports(), (Reports{b.clickedReport, b.clickedReport}))
      << "each paid event is one click";
  EXPECT_EQ(TierFlags(), Only(tier)) << "only failures move the flags";
  EXPECT_TRUE(Ready());

  Refresh();
  AnswerMine(tier, true);
  EXPECT_EQ(NewLines(), Lines{says.loaded}) << "a good reload delivers again";
}

INSTANTIATE_TEST_SUITE_P(Tiers, StripTierTest,
                         ::testing::Combine(::testing::Values(&kAdaptive, &kSmart),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                           // Indexing the literal picks one letter, so tier 1 of the smart banner
                           // is named smart_M.
                           return std::string(std::get<0>(info.param)->name) + "_" +
                                  "HML"[std::get<1>(info.param)];
                         });

// ---- A show that throws ----------------------------------------------------------------------

// A network whose banner views fail when asked to show.
class ThrowingNetwork : public FakeNetwork {
 public:
  // Differs from the fake banner in the show alone, so loading works as usual and the exception
  // comes at the last step.
  struct ThrowingBanner : FakeBanner {
    using FakeBanner::FakeBanner;
    void Show() override { throw std::runtime_error("the view is gone"); }
  };
  std::shared_ptr<ads::BannerView> CreateBanner(const std::string& unit, ads::AdSize,
                                                ads::AdPosition) override {
    return std::make_shared<ThrowingBanner>(unit, *this);
  }
};

// Runs without the fixture because the throwing network has to be in place before the manager
// starts. Views are made for four banners, then each show must catch the exception itself.
TEST(BannerShowErrorTest, EachShowLogsTheExceptionAndThrowsNothing) {
  ProcessStart::ResetAll();
  ThrowingNetwork network;
  ads::UseNetwork(&network);
  Engine engine;
  // Callbacks from the network's worker are posted to the engine's queue and run in a later Step.
  ads::MainThreadExecutor::Use(
      [&engine](std::function<void()> f) { engine.mainThread().Post(std::move(f)); });
  M* manager = nullptr;
  engine.AddScene("Start", [&manager](Scene& s) {
    manager = s.CreateRoot("AdmobAdsManager")->AddComponent<M>();
  });
  engine.Boot();
  engine.Step(1.0 / 60);
  network.CompleteFromWorker(Adapters({{"GADMobileAds", true}}));
  engine.Step(1.0 / 60);  // the small and the medium banner make their views
  ASSERT_NE(manager, nullptr);
  // Start-up makes no view for these two, and without a view their shows would never reach the
  // throwing call.
  manager->LoadSmallAdaptiveBanner();
  manager->LoadSmallSmartBanner();

  const struct {
    void (M::*show)(AdPosition);
    const char* logged;
  } shows[] = {
      {&M::ShowSmallBanner, "Small Banner Error: the view is gone"},
      {&M::ShowSmallAdaptiveBanner, "Small Adaptive Banner Error: the view is gone"},
      {&M::ShowSmallSmartBanner, "Small Smart Banner Error: the view is gone"},
      {&M::ShowMediumBanner, "Medium Banner Error: the view is gone"},
  };
  for (const auto& s : shows) {
    EXPECT_NO_THROW((manager->*s.show)(AdPosition::BottomLeft)) << s.logged;
    // The newest line is the one just logged, behind the show-call line of the same show.
    const Lines lines = Logging::Lines(0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), s.logged);
  }
  // A medium show that threw does not count as shown.
  EXPECT_FALSE(M::MediumBannerShowdOnce);
  // Both globals refer to locals of this test, so they are cleared before those go out of scope.
  ads::UseNetwork(nullptr);
  ads::MainThreadExecutor::Use(nullptr);
}

}  // namespace
