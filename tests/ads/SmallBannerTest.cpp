/*
 * Drives the ad manager's small banner against the sandbox network and checks its three-tier
 * waterfall, shows and hides, upgrade check and resend. Tests answer pending requests by hand; an
 * answer is followed by a frame, in which the manager reacts and may send the next request.
 * Progress is read from the manager's static flags and hook counts, the mediation status and the
 * sandbox's views, gathered into one BannerState. Asked, NewLines and NewReports return only what
 * came since their last call, so a read or Forget has to come before the step under test.
 * Parameter tables run the same scenario once per tier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SandboxManager.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"

namespace {

using M = AdmobAdsManager;
using E = AdmobGAEvents;
using Units = std::vector<std::string>;
using Lines = std::vector<std::string>;
using Flags = std::array<bool, 3>;  // High, Medium, Low

// Indexed by tier number in waterfall order, 0 High, 1 Medium, 2 Low, which is also the order
// inside a Flags array, so one index serves both.
const Units kSmall = {"ADMOB_BANNER_AD_ID_HIGH__ECPM", "ADMOB_BANNER_AD_ID_MEDIUM__ECPM",
                      "ADMOB_BANNER_AD_ID_LOW__ECPM"};
constexpr int kHighTier = 0, kMediumTier = 1, kLowTier = 2;
// Minus one equals no index in Deliver's loop, so all three tiers are answered with a failure. It
// must not be used to index kSmall or kOn.
constexpr int kNone = -1;        // no tier fills
// Has to cover the sandbox's period: a shorter step would leave no reload pending for the tests to
// answer.
constexpr double kRefresh = 60;  // the sandbox's default period between a banner's reloads

constexpr Flags kOnHigh{true, false, false}, kOnMedium{false, true, false},
    kOnLow{false, false, true};
constexpr Flags kNoTier{false, false, false};
// Turns a row's tier number into the flags expected for it: kOn[kLowTier] is {false, false, true}.
const Flags kOn[3] = {kOnHigh, kOnMedium, kOnLow};

// The medium banner's requests share the same ad kind, so the unit's name is what tells the two
// apart.
bool IsSmall(const std::string& field) {
  return std::find(kSmall.begin(), kSmall.end(), field) != kSmall.end();
}

// Filters without reordering, so the oldest-first order of the sandbox's lists survives and tests
// can compare whole vectors.
Units OnlySmall(const Units& fields) {
  Units small;
  for (const std::string& f : fields)
    if (IsSmall(f)) small.push_back(f);
  return small;
}

// Everything of the small banner that a step may change, compared whole so that a step that
// should change nothing is seen to change nothing.
struct BannerState {
  // Expected states are written as positional aggregates, so the order of members here is fixed by
  // the BannerState literals in the tests. Swapping two of these flags would still compile and
  // compare the wrong things.
  Flags tiers, delivered, checks;
  AdLoadingStatus status;
  bool ready;
  // A waterfall High request puts an entry on the Medium hook, a Medium request one on the Low
  // hook, and an upgrade check that starts from Low one on the check hook.
  std::size_t mediumEntries, lowEntries, checkEntries;
  bool operator==(const BannerState&) const = default;
};

// Flags is an alias of a std::array, so argument-dependent lookup does not search this namespace.
// The overload therefore has to stand above the BannerState printer that uses it. The bools print
// as digits: kOnMedium gives 010.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
  return os << f[0] << f[1] << f[2];
}
// gtest picks this up when two states differ, so the failure message shows which member moved.
std::ostream& operator<<(std::ostream& os, const BannerState& s) {
  return os << "{tiers " << s.tiers << ", delivered " << s.delivered << ", checks " << s.checks
            << ", " << NameOf(s.status) << ", ready " << s.ready << ", hooks M" << s.mediumEntries
            << " L" << s.lowEntries << " check" << s.checkEntries << "}";
}

// What turns the small banner's calls off: every call tests these two, a load also the network.
struct Switch {
  const char* name;
  // A plain function pointer is enough because the lambdas capture nothing. False blocks the
  // calls, true restores normal running.
  void (*set)(M& m, bool on);
};
// The first switch is a member of the manager instance, the second a static, hence its unnamed
// parameter. Tests turn a switch back on before the next row, so only one is off at a time.
const Switch kSwitches[] = {
    {"not initialised", [](M& m, bool on) { m.isAdmobInitialized = on; }},
    {"small banner off", [](M&, bool on) { VRK_AdIDs::IfUseSmallBanner = on; }},
};
// Kept out of the array because the upgrade check still asks while offline; a loop over kSwitches
// thus holds for loads, shows and checks alike.
const Switch kOffline{"offline", [](M&, bool on) { Device::SetReachable(on); }};

class ManagerSmallBannerTest : public SandboxManagerTest {
 protected:
  // The small banner's requests since the last call; the medium banner's are passed over.
  Units Asked() { return OnlySmall(NewRequests(ads::AdKind::Banner)); }
  // Unlike Asked, this consumes nothing: it lists what is still unanswered, including the reloads
  // that views start by themselves.
  Units Waiting() const { return OnlySmall(Pending(ads::AdKind::Banner)); }
  // The small banner's views that exist (made and not destroyed), oldest first.
  std::vector<ads::ShownBanner> Views() const {
    std::vector<ads::ShownBanner> views;
    for (const ads::ShownBanner& b : Banners())
      if (IsSmall(b.unit)) views.push_back(b);
    return views;
  }
  // A view that was asked to show but holds no ad yet is not counted, which the early-show tests
  // rely on.
  Units Visible() { return OnlySmall(VisibleBanners()); }
  // The newest view of the tier's unit.
  std::optional<ads::ShownBanner> ViewOf(int tier) const {
    // Views come oldest first, so overwriting on a match leaves the newest one. The result is
    // empty when the tier has no view.
    std::optional<ads::ShownBanner> found;
    for (const ads::ShownBanner& b : Views())
      if (b.unit == kSmall[tier]) found = b;
    return found;
  }
  // A tier's repeated request destroys its earlier view first, so tests expect 1 here; 2 would
  // mean the old view was left behind.
  int ViewsOf(int tier) const {
    const auto views = Views();
    return static_cast<int>(std::count_if(views.begin(), views.end(),
                                          [&](const auto& b) { return b.unit == kSmall[tier]; }));
  }

  // The pending waterfall fails down to `tier`, whose request fills (kNone: Low fails too).
  void Deliver(int tier) {
    // Needs a High request to be pending on entry. Answer ends with a frame in which the manager
    // sends the next tier's request, so the following turn finds it waiting. Deliver(kMediumTier)
    // fails High, fills Medium and returns before Low.
    for (int i = 0; i < 3; ++i) {
      Answer(kSmall[i], i == tier);
      if (i == tier) return;
    }
  }
  // The start-up waterfall fails through, and a second one runs down to `tier`: the entries the
  // first left on the hooks show which step takes one back.
  void DeliverOnSecondRound(int tier) {
    // The first round leaves 1 entry on the Medium hook and 1 on the Low hook. The new High
    // request raises Medium to 2, and if it fails, the Medium request raises Low to 2. A High
    // delivery then leaves Medium at 1, a Medium delivery leaves both at 1, and a Low delivery
    // leaves Medium at 2 and Low at 1.
    Deliver(kNone);
    manager->LoadSmallBanner();
    Deliver(tier);
  }
  // The reloads of the delivered views fall due; each waits, pending, for its answer.
  void ReloadsDue() { network->AdvanceTime(kRefresh); }
  // Raises an SDK event on the newest view of the tier's unit, heard on the next frame.
  void Raise(int tier, const char* event) {
    // A failed ASSERT leaves only this helper: the frame is skipped, but the calling test runs on.
    ASSERT_EQ(network->Raise(Unit(kSmall[tier]), event), "") << kSmall[tier] << " " << event;
    Frame();
  }
  void Show(ads::AdPosition position = ads::AdPosition::Top) { manager->ShowSmallBanner(position); }

  // The current tier: it decides which view a show uses and whose answers the manager heeds. These
  // are statics of the class, so no manager instance is needed to read them.
  static Flags TierFlags() {
    return {M::SmallBanner_High_Ecpm, M::SmallBanner_Medium_Ecpm, M::SmallBanner_LowEcpm};
  }
  // The tier whose banner has arrived. It moves apart from TierFlags: once High has failed, the
  // current tier is Medium while all three of these are still false.
  static Flags Delivered() {
    return {M::SM_High_Ecpm_Loaded, M::SM_Medium_Ecpm_Loaded, M::SM_LowEcpm_Loaded};
  }
  // The upgrade check's own position. Starting from Low, it goes from High to Medium when the High
  // upgrade fails, and back to High once Medium is answered.
  static Flags Checks() {
    return {M::Check_SM_High_Ecpm, M::Check_SM_Medium_Ecpm, M::Check_SM_LowEcpm};
  }
  // Leaves the cursors behind Asked, NewLines and NewReports alone, so a state can be taken before
  // or after them without losing anything.
  BannerState State() const {
    return {TierFlags(),
            Delivered(),
            Checks(),
            MediationHandler::smallBannerStatus,
            manager->IsSmallBannerReady(),
            M::SmallBannerMediumECPM.Count(),
            M::SmallBannerLowEcpm.Count(),
            M::SM_MediumECPM.Count()};
  }
  // Returns a reference to the manager's own member, picked through a table of member pointers. A
  // test that wants to keep a view past its replacement has to copy the shared_ptr. The tier must
  // be 0 to 2.
  std::shared_ptr<ads::BannerView>& Field(int tier) {
    std::shared_ptr<ads::BannerView> M::*const fields[3] = {
        &M::SmallBanner_High_ECPM, &M::SmallBanner_Medium_ECPM, &M::SmallBanner_Low_ECPM};
    return manager->*fields[tier];
  }
};

// ---- The ordinary waterfall ------------------------------------------------------------------

TEST_F(ManagerSmallBannerTest, TheStartUpRequestAsksHighWithAHiddenFullWidthViewAtTheTop) {
  // The fixture's frames already sent this request, so no load call is needed here.
  EXPECT_EQ(Waiting(), Units{kSmall[0]});
  EXPECT_EQ(MediationHandler::smallBannerStatus, AdLoadingStatus::Loading);
  // The Medium step is put on the hook when High is asked, not when High fails.
  EXPECT_EQ(M::SmallBannerMediumECPM.Count(), 1u);
  ASSERT_EQ(Views().size(), 1u);
  const ads::ShownBanner view = Views().front();
  EXPECT_EQ(view.size, ads::AdSize::Kind::AnchoredAdaptive);
  EXPECT_EQ(view.width, -1) << "the full width of the screen";
  EXPECT_EQ(view.position, static_cast<int>(ads::AdPosition::Top));
  Answer(kSmall[0], true);
  EXPECT_TRUE(Views().front().loaded);
  EXPECT_TRUE(Visible().empty()) << "a delivered banner waits hidden for a show";
}

// The network answers on its own thread; the manager hears it on the main thread's next frame.
TEST_F(ManagerSmallBannerTest, AnAnswerIsHeardOnTheNextFrameNotOnTheNetworksThread) {
  const BannerState asking = State();
  Forget();
  // CompleteOldest is called directly because Answer would also run the frame whose absence is
  // being tested.
  ASSERT_EQ(network->CompleteOldest(Unit(kSmall[0]), false), "");
  network->Flush();  // the failure was delivered to the view's handler
  EXPECT_EQ(State(), asking);
  EXPECT_TRUE(NewLines().empty());
  EXPECT_TRUE(Asked().empty());
  // This frame runs the posted failure: the flags move to Medium and the Medium request goes out
  // within the same frame.
  Frame();
  EXPECT_EQ(TierFlags(), kOnMedium);
  EXPECT_EQ(Asked(), Units{kSmall[1]});
  ASSERT_EQ(network->CompleteOldest(Unit(kSmall[1]), true), "");
  network->Flush();
  EXPECT_FALSE(manager->IsSmallBannerReady());
  Frame();
  EXPECT_TRUE(manager->IsSmallBannerReady());
}

// The rows form one run and depend on their order: a row answers the request that the row before
// it caused, and the first answers the start-up request.
TEST_F(ManagerSmallBannerTest, EachFailureMovesOneTierDownAndLowRestsOnHighAskingNothing) {
  struct Step {
    int tier;
    Lines lines;  // every line of the failure's frame, the next request's included
    std::vector<E> reported;
    Units asksNext;
    Flags flagsAfter;
  };
  const Step steps[] = {
      {kHighTier,
       {"GG >> Admob:smallBanner:NoInventory_H_Ecpm :: ", "mmmmmmmmmmmmmmmIiiiiiiiiiiii",
        "GG >> Admob:smallBanner:LoadRequest_M_Ecpm"},
       {E::LoadSmallBanner_M_Ecpm},
       {kSmall[1]},
       kOnMedium},
      {kMediumTier,
       {"GG >> Admob:smallBanner:NoInventory_M_Ecpm :: ", "smallBanner:_M_Ecpm_Failed _to_load",
        "GG >> Admob:smallBanner:LoadRequest_L_Ecpm"},
       {E::LoadSmallBanner_L_Ecpm},
       {kSmall[2]},
       kOnLow},
      // The waterfall ends: back on High, and nothing asked until a caller asks.
      {kLowTier, {"GG >> Admob:smallBanner:NoInventory_L_Ecpm :: "}, {}, {}, kOnHigh},
  };
  // Forget comes before the answer, so the request caused by a failure is counted in that
  // failure's own row.
  for (const Step& s : steps) {
    Forget();
    Answer(kSmall[s.tier], false, "Out of ads.");
    EXPECT_EQ(NewLines(), s.lines) << kSmall[s.tier] << ": the network's text is not written";
    EXPECT_EQ(NewReports(), s.reported) << kSmall[s.tier];
    EXPECT_EQ(Asked(), s.asksNext) << kSmall[s.tier];
    EXPECT_EQ(TierFlags(), s.flagsAfter) << kSmall[s.tier];
    EXPECT_FALSE(manager->IsSmallBannerReady()) << kSmall[s.tier];
  }
  // Leaving the Loading status is what lets the load further down through.
  EXPECT_EQ(MediationHandler::smallBannerStatus, AdLoadingStatus::NoInventory);
  EXPECT_EQ(Delivered(), kNoTier);
  EXPECT_EQ(M::SmallBannerMediumECPM.Count(), 1u) << "a failure never takes its entry back";
  EXPECT_EQ(M::SmallBannerLowEcpm.Count(), 1u);
  EXPECT_TRUE(Visible().empty());

  manager->LoadSmallBanner();
  EXPECT_EQ(Asked(), Units{kSmall[0]}) << "the next load starts again at High";
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:smallBanner:LoadRequest_H_Ecpm"});
  EXPECT_TRUE(NewReports().empty()) << "the High request reports nothing";
  // One entry was left by the start-up round and one was added by this load. Both are on the hook
  // when High fails below, so entries and requests are not one to one.
  ASSERT_EQ(M::SmallBannerMediumECPM.Count(), 2u);
  Answer(kSmall[0], false);
  EXPECT_EQ(Asked(), Units{kSmall[1]}) << "two entries on the Medium hook, one Medium request";
  EXPECT_EQ(Waiting(), Units{kSmall[1]});
}

// No frame runs between the two loads, so the second is turned away on the spot, before it adds an
// entry or makes a view: 1 leftover plus 1 gives 2, not 3.
TEST_F(ManagerSmallBannerTest, TwoLoadsInARowAskOnce) {
  Deliver(kNone);
  Forget();
  manager->LoadSmallBanner();
  manager->LoadSmallBanner();
  EXPECT_EQ(Asked(), Units{kSmall[0]});
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:smallBanner:LoadRequest_H_Ecpm"});
  EXPECT_EQ(M::SmallBannerMediumECPM.Count(), 2u) << "the leftover entry and the first load's only";
  EXPECT_EQ(ViewsOf(kHighTier), 1);
}

TEST_F(ManagerSmallBannerTest, ALoadIsSkippedSilentlyWhileLoadingReadyOffOrOffline) {
  Forget();
  manager->LoadSmallBanner();  // the start-up request is still out
  EXPECT_TRUE(Asked().empty());
  EXPECT_TRUE(NewLines().empty());
  // Ends the start-up waterfall, so that a pending request cannot be what stops the loads in the
  // rows below.
  Deliver(kNone);

  // The braced list copies the three switches and lives until the loop ends, so the reference
  // stays valid.
  for (const Switch& s : {kSwitches[0], kSwitches[1], kOffline}) {
    const BannerState before = State();
    Forget();
    s.set(*manager, false);
    manager->LoadSmallBanner();
    EXPECT_TRUE(Asked().empty()) << s.name;
    EXPECT_TRUE(NewLines().empty()) << s.name;
    EXPECT_EQ(State(), before) << s.name;
    s.set(*manager, true);
  }

  // With the switches back on, this load goes out and fills, which leaves the banner on hand as
  // the one reason for the next load to be skipped.
  manager->LoadSmallBanner();
  Answer(kSmall[0], true);
  Forget();
  manager->LoadSmallBanner();
  EXPECT_TRUE(Asked().empty()) << "a banner is on hand";
  EXPECT_TRUE(NewLines().empty());
}

// A late answer: an event of a view whose tier the flags have left. Only High's loaded step
// writes its check line all the same; nothing else moves.
TEST_F(ManagerSmallBannerTest, AnAnswerForATierTheFlagsHaveLeftChangesNothing) {
  // Five pairs are tried: High after High failed; High and Medium after Medium failed; Medium and
  // Low after Low failed, where the High turn is skipped.
  for (int failed : {kHighTier, kMediumTier, kLowTier}) {
    Answer(kSmall[failed], false);
    for (int late = kHighTier; late <= failed; ++late) {
      if (TierFlags()[late]) continue;  // after Low the flags are back on High
      const std::string row = kSmall[late] + " after " + kSmall[failed] + " failed";
      const BannerState before = State();
      Forget();
      Raise(late, "loaded");
      EXPECT_EQ(NewLines(), late == kHighTier ? Lines{"smallBanner:Loaded_H_Ecpm_Check"} : Lines{})
          << row;
      Raise(late, "failedToLoad");
      EXPECT_TRUE(NewLines().empty()) << row;
      // On the current tier these two events write a line and report; here they must stay silent.
      Raise(late, "opening");
      Raise(late, "closed");
      EXPECT_TRUE(NewLines().empty()) << row;
      EXPECT_TRUE(NewReports().empty()) << row;
      EXPECT_TRUE(Asked().empty()) << row;
      EXPECT_EQ(State(), before) << row;
    }
  }
}

// ---- Each tier delivered ---------------------------------------------------------------------

struct TierRow {
  const char* name;
  int tier;
  NextTierHook* own;                // the hook its request puts an entry on; none for Low
  Lines loaded;                     // the delivery's lines, and each successful reload's
  std::size_t mediumLeft, lowLeft;  // the hooks' entries once the start-up waterfall delivered here
  Lines show;
  const char* displayed;
  E displayedEvent;
  const char* closed;
  E closedEvent;
  // Written in place of the waterfall's NoInventory line when the tier already holds a banner.
  const char* failedReload;
  bool failedReloadTakesBack;  // one entry off the Medium hook
};

// The counts follow one waterfall from start-up. High: its request put 1 on the Medium hook and
// the delivery takes it, leaving 0. Medium: 1 on each hook, both taken, 0 and 0. Low: again 1 on
// each, but only the Low hook's is taken, leaving 1 and 0.
const TierRow kTierRows[] = {
    {"High",
     kHighTier,
     &M::SmallBannerMediumECPM,
     {"GG >> Admob:smallBanner:Loaded_H_Ecpm", "smallBanner:Loaded_H_Ecpm_Check"},
     0,
     0,
     {"GG >> Admob:smallBanner:ShowCall_H_Ecpm", "GG >> Admob:smallBanner:WillDisplay_H_Ecpm"},
     "GG >> Admob:smallBanner:Displayed_H_Ecpm",
     E::SmallBannerDisplayed_H_Ecpm,
     "GG >> Admob:smallBanner:Closed_H_Ecpm",
     E::SmallBannerClosed_H_Ecpm,
     "High ECPM Already Loaded",
     true},
    // A Medium delivery takes back its own request's entry and the High request's before it.
    {"Medium",
     kMediumTier,
     &M::SmallBannerLowEcpm,
     {"GG >> Admob:smallBanner:Loaded_M_Ecpm", "smallBanner:Loaded_M_Ecpm_Check"},
     0,
     0,
     {"GG >> Admob:smallBanner:ShowCall_M_Ecpm", "GG >> Admob:smallBanner:WillDisplay_M_Ecpm"},
     "GG >> Admob:smallBanner:Displayed_M_Ecpm",
     E::SmallBannerDisplayed_M_Ecpm,
     "GG >> Admob:smallBanner:Closed_M_Ecpm",
     E::SmallBannerClosed_M_Ecpm,
     "Refreash Failled M_Ecpm",
     false},
    // Low takes back the Medium request's entry only; the High request's stays.
    {"Low",
     kLowTier,
     nullptr,
     {"GG >> Admob:smallBanner:Loaded_L_Ecpm"},
     1,
     0,
     {"GG >> Admob:smallBanner:ShowCall_L_Ecpm", "GG >> Admob:smallBanner:WillDisplay_L_Ecpm"},
     "GG >> Admob:smallBanner:Displayed_L_Ecpm",
     E::SmallBannerDisplayed_L_Ecpm,
     "GG >> Admob:smallBanner:Closed_L_Ecpm",
     E::SmallBannerClosed_L_Ecpm,
     "Refreash Failed Low Ecpm Banner ",
     false},
};

// gtest finds PrintTo by the argument's namespace and shows the row's name in failure messages
// instead of its raw bytes. The other row types have the same helper.
void PrintTo(const TierRow& row, std::ostream* os) {
  *os << row.name;
}

// Joins the manager fixture with a table row, so a row starts with a newly built engine, network
// and manager.
class SmallBannerTierTest : public ManagerSmallBannerTest,
                            public ::testing::WithParamInterface<TierRow> {};

TEST_P(SmallBannerTierTest, ADeliveryHoldsItsTierAndEveryReloadRunsItAgain) {
  const TierRow& r = GetParam();
  // Fails the tiers above the row's own: none for High, one for Medium, two for Low.
  for (int i = kHighTier; i < r.tier; ++i) Answer(kSmall[i], false);
  Forget();
  Answer(kSmall[r.tier], true);
  EXPECT_EQ(NewLines(), r.loaded);
  EXPECT_TRUE(NewReports().empty()) << "a delivery reports nothing";
  // The check's flags rest on High whichever tier delivered, and the check hook is empty because
  // no upgrade was asked.
  const BannerState held{kOn[r.tier], kOn[r.tier],  kOnHigh,   AdLoadingStatus::Loaded,
                         true,        r.mediumLeft, r.lowLeft, 0};
  EXPECT_EQ(State(), held);
  manager->LoadSmallBanner();
  EXPECT_TRUE(Asked().empty()) << "a banner is on hand";

  Show();
  EXPECT_EQ(NewLines(), r.show);
  EXPECT_TRUE(NewReports().empty()) << "a show reports nothing";
  EXPECT_EQ(Visible(), Units{kSmall[r.tier]});

  // Moves only the network's clock, without a frame. The views of the failed tiers hold no ad and
  // stay quiet.
  ReloadsDue();
  EXPECT_EQ(Waiting(), Units{kSmall[r.tier]}) << "only the view that delivered reloads";
  Forget();
  Answer(kSmall[r.tier], true);
  EXPECT_EQ(NewLines(), r.loaded);
  // A reload's delivery runs the same steps as the first one, but the entries it would take back
  // are already gone, so the counts stay as they were.
  EXPECT_EQ(State(), held);
  EXPECT_EQ(Visible(), Units{kSmall[r.tier]});
}

TEST_P(SmallBannerTierTest, AFailedReloadKeepsTheBannerReadyAndCurrentAndAsksNothing) {
  const TierRow& r = GetParam();
  // After a single round the High row would stand at 0 entries and its take-back could not be
  // seen. The second round leaves 1, which the failed reload brings to 0.
  DeliverOnSecondRound(r.tier);
  BannerState expected = State();
  ASSERT_EQ(expected.tiers, kOn[r.tier]);
  ASSERT_TRUE(expected.ready);
  ReloadsDue();
  ASSERT_EQ(Waiting(), Units{kSmall[r.tier]});
  Forget();
  Answer(kSmall[r.tier], false);
  EXPECT_EQ(NewLines(), Lines{r.failedReload});
  EXPECT_TRUE(NewReports().empty());
  EXPECT_TRUE(Asked().empty());
  // The counter is unsigned, so this relies on the spare entry from the first round; from 0 it
  // would wrap round.
  if (r.failedReloadTakesBack) --expected.mediumEntries;
  EXPECT_EQ(State(), expected);
  Show();
  EXPECT_EQ(Visible(), Units{kSmall[r.tier]}) << "the banner before the reload stays";
}

TEST_P(SmallBannerTierTest, ItsOpeningAndCloseAreLoggedReportedAndTakeItsEntryBack) {
  const TierRow& r = GetParam();
  DeliverOnSecondRound(r.tier);
  Show();
  BannerState expected = State();
  // The row's own hook picks the counter: High's opening takes the Medium hook from 1 to 0,
  // Medium's takes the Low hook from 1 to 0, and Low has a null hook, so its state does not
  // change.
  if (r.own == &M::SmallBannerMediumECPM) --expected.mediumEntries;
  if (r.own == &M::SmallBannerLowEcpm) --expected.lowEntries;
  Forget();
  Raise(r.tier, "opening");
  EXPECT_EQ(NewLines(), Lines{r.displayed});
  EXPECT_EQ(NewReports(), std::vector<E>{r.displayedEvent});
  EXPECT_EQ(State(), expected);
  Raise(r.tier, "closed");
  EXPECT_EQ(NewLines(), Lines{r.closed});
  EXPECT_EQ(NewReports(), std::vector<E>{r.closedEvent});
  EXPECT_EQ(State(), expected) << "no entry left to take back, the flags already on the tier";
  EXPECT_TRUE(Asked().empty()) << "a banner's close asks nothing";
  Raise(r.tier, "paid");
  EXPECT_TRUE(NewLines().empty()) << "the paid event is not heard";
  EXPECT_TRUE(NewReports().empty());
  EXPECT_EQ(Visible(), Units{kSmall[r.tier]});
}

INSTANTIATE_TEST_SUITE_P(Tiers, SmallBannerTierTest, ::testing::ValuesIn(kTierRows),
                         [](const ::testing::TestParamInfo<TierRow>& info) {
                           // Becomes part of the test's name, so a row's name has to be unique in
                           // its table and made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

// ---- Shows and hides -------------------------------------------------------------------------

struct EarlyShowRow {
  const char* name;
  int tier;  // the tiers above it fail first
  Lines lines;
};

const EarlyShowRow kEarlyShows[] = {
    {"High",
     kHighTier,
     {"GG >> Admob:smallBanner:ShowCall_H_Ecpm", "Admob:smallBanner: is not Loaded",
      "GG >> Admob:smallBanner:WillDisplay_H_Ecpm"}},
    // Only High says that its banner has not come yet.
    {"Medium",
     kMediumTier,
     {"GG >> Admob:smallBanner:ShowCall_M_Ecpm", "GG >> Admob:smallBanner:WillDisplay_M_Ecpm"}},
};

void PrintTo(const EarlyShowRow& row, std::ostream* os) {
  *os << row.name;
}

class SmallBannerEarlyShowTest : public ManagerSmallBannerTest,
                                 public ::testing::WithParamInterface<EarlyShowRow> {};

TEST_P(SmallBannerEarlyShowTest, AShowBeforeTheBannerCameShowsTheViewAndTheBannerAppearsOnArrival) {
  const EarlyShowRow& r = GetParam();
  for (int i = kHighTier; i < r.tier; ++i) Answer(kSmall[i], false);
  ASSERT_EQ(Waiting(), Units{kSmall[r.tier]});
  Forget();
  // The view was made together with the request, so the show reaches it and the wish to be shown
  // stays with it. It counts as visible only once it also holds an ad, which the answer below
  // supplies.
  Show();
  EXPECT_EQ(NewLines(), r.lines);
  EXPECT_TRUE(Visible().empty()) << "nothing to show yet";
  Answer(kSmall[r.tier], true);
  EXPECT_EQ(Visible(), Units{kSmall[r.tier]}) << "no second show needed";
}

INSTANTIATE_TEST_SUITE_P(Tiers, SmallBannerEarlyShowTest, ::testing::ValuesIn(kEarlyShows),
                         [](const ::testing::TestParamInfo<EarlyShowRow>& info) {
                           return std::string(info.param.name);
                         });

struct NoViewRow {
  const char* name;
  int tier;
  NextTierHook* emptied;  // the hook that should have asked this tier
  const char* showCall;
};

// High has no row because no tier above it could ask for it through a hook.
const NoViewRow kNoViews[] = {
    {"Medium", kMediumTier, &M::SmallBannerMediumECPM, "GG >> Admob:smallBanner:ShowCall_M_Ecpm"},
    {"Low", kLowTier, &M::SmallBannerLowEcpm, "GG >> Admob:smallBanner:ShowCall_L_Ecpm"},
};

void PrintTo(const NoViewRow& row, std::ostream* os) {
  *os << row.name;
}

class SmallBannerNoViewTest : public ManagerSmallBannerTest,
                              public ::testing::WithParamInterface<NoViewRow> {};

TEST_P(SmallBannerNoViewTest, AShowWithNoViewOfTheCurrentTierWritesItsFirstLineOnly) {
  const NoViewRow& r = GetParam();
  // No turn for Medium; for Low one turn, which fails High and gets the Medium request sent.
  for (int i = kHighTier; i < r.tier - 1; ++i) Answer(kSmall[i], false);
  // Must come after the request of the tier above, since that request is what puts the entry on
  // the hook; an earlier clear would be undone by it.
  r.emptied->Clear();
  Forget();
  Answer(kSmall[r.tier - 1], false);
  ASSERT_TRUE(Asked().empty()) << "an empty hook asks nothing";
  // The flags move down even though no request follows, which is how the current tier comes to
  // have no view.
  ASSERT_EQ(TierFlags(), kOn[r.tier]);
  ASSERT_FALSE(Field(r.tier));
  const BannerState before = State();
  // Drops the failure's lines, so that only those of the show are compared.
  NewLines();
  Show();
  EXPECT_EQ(NewLines(), Lines{r.showCall});
  EXPECT_TRUE(NewReports().empty());
  EXPECT_TRUE(Visible().empty());
  EXPECT_EQ(State(), before);
}

INSTANTIATE_TEST_SUITE_P(Tiers, SmallBannerNoViewTest, ::testing::ValuesIn(kNoViews),
                         [](const ::testing::TestParamInfo<NoViewRow>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ManagerSmallBannerTest, AShowMovesTheBannerToThePositionAsked) {
  Deliver(kHighTier);
  // Top comes last because the view is made at Top: placed first, it would pass without any move.
  for (ads::AdPosition position :
       {ads::AdPosition::Bottom, ads::AdPosition::TopLeft, ads::AdPosition::TopRight,
        ads::AdPosition::BottomLeft, ads::AdPosition::BottomRight, ads::AdPosition::Center,
        ads::AdPosition::Top}) {
    Show(position);
    const auto view = ViewOf(kHighTier);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->position, static_cast<int>(position));
    EXPECT_TRUE(view->visible) << static_cast<int>(position);
  }
  EXPECT_EQ(ViewsOf(kHighTier), 1);
}

TEST_F(ManagerSmallBannerTest, AHideHidesEveryViewAndTheNextShowBringsTheSameBannerBack) {
  // A Low delivery leaves three views in place, as the failed High and Medium views are not
  // destroyed; that is why the hide below writes three lines.
  Deliver(kLowTier);
  manager->ShowSbanner(ads::AdPosition::Top);  // the placements' name for the show
  ASSERT_EQ(Visible(), Units{kSmall[2]});
  // Keeps the pointer so that the same view coming back can be told from a new one for the same
  // unit.
  const std::shared_ptr<ads::BannerView> low = Field(kLowTier);
  const BannerState held = State();
  Forget();
  manager->hideSmallBanner();
  EXPECT_EQ(NewLines(), Lines(3, "GG >> Admob:smallBanner:Hide"))
      << "one line for each view, High, Medium and Low";
  EXPECT_TRUE(Visible().empty());
  EXPECT_EQ(Views().size(), 3u) << "hiding destroys nothing";
  EXPECT_EQ(State(), held);
  Show();
  EXPECT_EQ(Visible(), Units{kSmall[2]});
  EXPECT_EQ(Field(kLowTier), low);
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(State(), held);
}

TEST_F(ManagerSmallBannerTest, AShowIsSkippedSilentlyBeforeInitialisationOrWithTheBannerOff) {
  Deliver(kHighTier);
  // The banner has been delivered but not shown before this loop, so an empty Visible proves that
  // the show did nothing.
  for (const Switch& s : kSwitches) {
    Forget();
    s.set(*manager, false);
    Show();
    EXPECT_TRUE(NewLines().empty()) << s.name;
    EXPECT_TRUE(Visible().empty()) << s.name;
    s.set(*manager, true);
  }
  // The skipped shows cost nothing: the banner delivered at the start appears without a new
  // request.
  Show();
  EXPECT_EQ(Visible(), Units{kSmall[0]});
}

// ---- The upgrade check -----------------------------------------------------------------------

class SmallBannerUpgradeTest : public ManagerSmallBannerTest {
 protected:
  // A Low banner on screen; the check's High request failed and its Medium request is out.
  void HighUpgradeFailsFromLow() {
    // The lines, requests and reports of these steps are left unread, so a caller runs Forget
    // before its own step.
    Deliver(kLowTier);
    Show();
    manager->CheckAndLoadSmallBanner();
    Answer(kSmall[0], false);
  }
};

TEST_F(ManagerSmallBannerTest, TheCheckAsksNothingWhileHighIsDeliveredOrABannerIsLoading) {
  Forget();
  manager->CheckAndLoadSmallBanner();  // the start-up request is still out
  EXPECT_EQ(NewLines(), Lines{"SmallBanner Already  Loading"});
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(Views().size(), 1u);

  // The check left the start-up request alone, so that request can still deliver High.
  Deliver(kHighTier);
  const std::shared_ptr<ads::BannerView> high = Field(kHighTier);
  const BannerState held = State();
  Forget();
  manager->CheckAndLoadSmallBanner();
  EXPECT_EQ(NewLines(), Lines{"SmallBanner Already at H_Ecpm"});
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(Field(kHighTier), high);
  EXPECT_EQ(State(), held);
}

TEST_F(ManagerSmallBannerTest, TheCheckIsSkippedSilentlyWhenOffButAsksWhileOffline) {
  // Low is a tier from which the check would ask High, so silence in the loop comes from the
  // switch alone.
  Deliver(kLowTier);
  for (const Switch& s : kSwitches) {
    const BannerState before = State();
    Forget();
    s.set(*manager, false);
    manager->CheckAndLoadSmallBanner();
    EXPECT_TRUE(NewLines().empty()) << s.name;
    EXPECT_TRUE(Asked().empty()) << s.name;
    EXPECT_EQ(State(), before) << s.name;
    s.set(*manager, true);
  }
  Device::SetReachable(false);
  manager->CheckAndLoadSmallBanner();
  EXPECT_EQ(Asked(), Units{kSmall[0]}) << "the check has no network test";
}

// The entries through this test: the waterfall leaves Medium at 1 and Low at 0, the check puts 1
// on its own hook, and the High delivery takes that one back while Medium stays at 1.
TEST_F(SmallBannerUpgradeTest, FromLowTheCheckAsksHighInTheBackgroundAndTheLowBannerStaysCurrent) {
  Deliver(kLowTier);
  Show();
  // Holding the old view keeps its address in use, so the new view cannot be given the same one
  // and the inequality below means something.
  const std::shared_ptr<ads::BannerView> failedHigh = Field(kHighTier);
  Forget();
  manager->CheckAndLoadSmallBanner();
  EXPECT_EQ(NewLines(),
            (Lines{"SM at Low_Ecpm__Now Sending Request to H_Ecpm", "CC   LoadRequest_H_Ecpm"}));
  EXPECT_TRUE(NewReports().empty());
  EXPECT_EQ(Asked(), Units{kSmall[0]});
  EXPECT_NE(Field(kHighTier), failedHigh);
  EXPECT_EQ(ViewsOf(kHighTier), 1) << "the failed High view is destroyed first";
  EXPECT_EQ(ViewOf(kHighTier)->size, ads::AdSize::Kind::AnchoredAdaptive);
  // The High request's entry from the waterfall stays; the check adds its own.
  EXPECT_EQ(State(),
            (BannerState{kOnLow, kOnLow, kOnHigh, AdLoadingStatus::Loading, true, 1, 0, 1}));

  manager->CheckAndLoadSmallBanner();
  EXPECT_EQ(NewLines(), Lines{"SmallBanner Already  Loading"});
  EXPECT_TRUE(Asked().empty());
  // Shows follow the current tier's flags, which stay on Low until the upgrade is delivered.
  Show();
  EXPECT_EQ(NewLines(), (Lines{"GG >> Admob:smallBanner:ShowCall_L_Ecpm",
                               "GG >> Admob:smallBanner:WillDisplay_L_Ecpm"}));
  EXPECT_EQ(Visible(), Units{kSmall[2]});

  Answer(kSmall[0], true);
  EXPECT_EQ(NewLines(), Lines{"New smallBanner:Loaded_H_Ecpm"});
  EXPECT_EQ(State(),
            (BannerState{kOnHigh, kOnHigh, kOnHigh, AdLoadingStatus::Loaded, true, 1, 0, 0}));
  EXPECT_EQ(Visible(), Units{kSmall[2]}) << "the new banner waits for the next show";
  Show();
  EXPECT_EQ(NewLines(), (Lines{"GG >> Admob:smallBanner:ShowCall_H_Ecpm",
                               "GG >> Admob:smallBanner:WillDisplay_H_Ecpm"}));
  // The switch neither hides nor destroys the Low view.
  EXPECT_EQ(Visible(), (Units{kSmall[2], kSmall[0]}));
}

TEST_F(SmallBannerUpgradeTest,
       FromLowAFailedHighUpgradeAsksMediumAtOnceWhichTakesOverWhenItDelivers) {
  Deliver(kLowTier);
  Show();
  manager->CheckAndLoadSmallBanner();
  const std::shared_ptr<ads::BannerView> failedMedium = Field(kMediumTier);
  Forget();
  // High's failure runs the entry on the check hook: Medium is asked within the same frame and the
  // check's flags move to Medium. The entry stays at 1 until Medium is answered.
  Answer(kSmall[0], false);
  EXPECT_EQ(NewLines(),
            (Lines{"ReRequested  smallBanner:NoInventory_H_Ecpm",
                   "SM at Low_Ecpm__Now Sending Request to H_Ecpm", "CC   LoadRequest_M_Ecpm"}));
  EXPECT_EQ(Asked(), Units{kSmall[1]});
  EXPECT_NE(Field(kMediumTier), failedMedium);
  EXPECT_EQ(ViewsOf(kMediumTier), 1) << "the failed Medium view is destroyed first";
  EXPECT_EQ(State(),
            (BannerState{kOnLow, kOnLow, kOnMedium, AdLoadingStatus::Loading, true, 1, 0, 1}));
  // Writes three sets of flags, in this order: the current tier, the check's tier and the
  // delivered tier; here Low, Medium and Low.
  manager->debugfortest();
  EXPECT_EQ(NewLines(),
            (Lines{"High FalseMedium FalseLow True", "SMHigh FalseSMMedium TrueSMLow False",
                   "SMHighLoaded FalseSMMediumLoaded FalseSMLowLoaded True"}));
  Show();
  NewLines();
  EXPECT_EQ(Visible(), Units{kSmall[2]}) << "Low stays current while Medium is asked";

  // The takeover moves the current and delivered flags from Low to Medium, puts the check's flags
  // back on High and removes the check's entry.
  Answer(kSmall[1], true);
  EXPECT_EQ(NewLines(), Lines{"CC  smallBanner:Loaded_M_Ecpm"});
  EXPECT_TRUE(NewReports().empty());
  EXPECT_EQ(State(),
            (BannerState{kOnMedium, kOnMedium, kOnHigh, AdLoadingStatus::Loaded, true, 1, 0, 0}));
  manager->debugfortest();
  EXPECT_EQ(NewLines(),
            (Lines{"High FalseMedium TrueLow False", "SMHigh TrueSMMedium FalseSMLow False",
                   "SMHighLoaded FalseSMMediumLoaded TrueSMLowLoaded False"}));
  EXPECT_EQ(Visible(), Units{kSmall[2]}) << "the Medium banner waits for the next show";
  Show();
  EXPECT_EQ(NewLines(), (Lines{"GG >> Admob:smallBanner:ShowCall_M_Ecpm",
                               "GG >> Admob:smallBanner:WillDisplay_M_Ecpm"}));
  EXPECT_EQ(Visible(), (Units{kSmall[2], kSmall[1]})) << "the Low view is left as it was";

  // Once Medium is current its upgrade view's failed reload only writes its last line.
  ReloadsDue();
  const BannerState held = State();
  Forget();
  Answer(kSmall[1], false);
  EXPECT_EQ(NewLines(), Lines{"smallBanner:_M_Ecpm_Failed _to_load"});
  EXPECT_EQ(State(), held);

  // High is still not delivered and the failed reload left the status alone, so the check is free
  // to try one tier up.
  manager->CheckAndLoadSmallBanner();
  EXPECT_EQ(NewLines(),
            (Lines{"SM at Mediem_Ecpm__Now Sending Request to H_Ecpm", "CC  LoadRequest_H_Ecpm"}));
  EXPECT_EQ(Asked(), Units{kSmall[0]}) << "from Medium the next check asks High";
}

TEST_F(SmallBannerUpgradeTest,
       FromLowWhenBothUpgradesFailTheLowBannerStaysAndTheNextCheckAsksHighAgain) {
  HighUpgradeFailsFromLow();
  Forget();
  Answer(kSmall[1], false);
  EXPECT_EQ(NewLines(), (Lines{"CC   smallBanner:NoInventory_M_Ecpm :: ",
                               "smallBanner:_M_Ecpm_Failed _to_load"}));
  EXPECT_TRUE(NewReports().empty());
  EXPECT_TRUE(Asked().empty());
  // The status returns to Loaded because the Low banner is still on hand. With the check's flags
  // on High and its hook at 0, the next check can start just as the first did.
  EXPECT_EQ(State(),
            (BannerState{kOnLow, kOnLow, kOnHigh, AdLoadingStatus::Loaded, true, 1, 0, 0}));
  manager->debugfortest();
  EXPECT_EQ(NewLines(),
            (Lines{"High FalseMedium FalseLow True", "SMHigh TrueSMMedium FalseSMLow False",
                   "SMHighLoaded FalseSMMediumLoaded FalseSMLowLoaded True"}));
  Show();
  EXPECT_EQ(NewLines(), (Lines{"GG >> Admob:smallBanner:ShowCall_L_Ecpm",
                               "GG >> Admob:smallBanner:WillDisplay_L_Ecpm"}));
  EXPECT_EQ(Visible(), Units{kSmall[2]});

  manager->CheckAndLoadSmallBanner();
  EXPECT_EQ(NewLines(),
            (Lines{"SM at Low_Ecpm__Now Sending Request to H_Ecpm", "CC   LoadRequest_H_Ecpm"}));
  EXPECT_EQ(Asked(), Units{kSmall[0]});
  // The count goes from 0 to 1 again, so checks that keep failing do not pile up entries.
  EXPECT_EQ(M::SM_MediumECPM.Count(), 1u);
}

TEST_F(SmallBannerUpgradeTest,
       FromMediumTheCheckAsksHighWhichTakesOverAndKeepsItsPlaceThroughReloads) {
  Deliver(kMediumTier);
  Show();
  Forget();
  manager->CheckAndLoadSmallBanner();
  EXPECT_EQ(NewLines(),
            (Lines{"SM at Mediem_Ecpm__Now Sending Request to H_Ecpm", "CC  LoadRequest_H_Ecpm"}));
  EXPECT_EQ(Asked(), Units{kSmall[0]});
  EXPECT_EQ(ViewsOf(kHighTier), 1) << "the failed High view is destroyed first";
  // With nothing on the check hook, a failed High upgrade from Medium asks no further tier. The
  // hooks' zeros were left by the Medium delivery.
  EXPECT_EQ(State(),
            (BannerState{kOnMedium, kOnMedium, kOnHigh, AdLoadingStatus::Loading, true, 0, 0, 0}))
      << "from Medium the check adds no entry";
  Show();
  EXPECT_EQ(NewLines(), (Lines{"GG >> Admob:smallBanner:ShowCall_M_Ecpm",
                               "GG >> Admob:smallBanner:WillDisplay_M_Ecpm"}));
  EXPECT_EQ(Visible(), Units{kSmall[1]});

  Answer(kSmall[0], true);
  EXPECT_EQ(NewLines(), Lines{"New smallBanner:Loaded_H_Ecpm"});
  // Named because it has to hold unchanged through both views' reloads further down.
  const BannerState onHigh{kOnHigh, kOnHigh, kOnHigh, AdLoadingStatus::Loaded, true, 0, 0, 0};
  EXPECT_EQ(State(), onHigh);
  Show();
  EXPECT_EQ(NewLines(), (Lines{"GG >> Admob:smallBanner:ShowCall_H_Ecpm",
                               "GG >> Admob:smallBanner:WillDisplay_H_Ecpm"}));
  EXPECT_EQ(Visible(), (Units{kSmall[1], kSmall[0]})) << "the Medium view is left as it was";
  Raise(kHighTier, "opening");
  Raise(kHighTier, "closed");
  EXPECT_TRUE(NewLines().empty()) << "the upgrade's view hears only its loads";
  EXPECT_TRUE(NewReports().empty());
  manager->CheckAndLoadSmallBanner();
  EXPECT_EQ(NewLines(), Lines{"SmallBanner Already at H_Ecpm"});
  EXPECT_TRUE(Asked().empty());

  // Both views keep reloading: the Medium view's answers come for a tier the flags have left,
  // and a failed reload of the upgraded banner keeps it.
  ReloadsDue();
  // Oldest first: the Medium view was made in the waterfall, before the upgrade's High view.
  ASSERT_EQ(Waiting(), (Units{kSmall[1], kSmall[0]}));
  Forget();
  // The Medium flag is off by now, so this delivery must not pull the current tier back from High.
  Answer(kSmall[1], true);
  EXPECT_TRUE(NewLines().empty());
  EXPECT_EQ(State(), onHigh);
  // The banner that arrived earlier is still on hand, so the status stays Loaded and no lower tier
  // is asked.
  Answer(kSmall[0], false);
  EXPECT_EQ(NewLines(), Lines{"ReRequested  smallBanner:NoInventory_H_Ecpm"});
  EXPECT_EQ(State(), onHigh);
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(Visible(), (Units{kSmall[1], kSmall[0]}));
}

// After a failed High upgrade from Medium the check's flags rest on Medium, so the next check
// asks High again with a view whose steps listen for the High check only: its answer goes
// unheard and the status stays Loading.
TEST_F(SmallBannerUpgradeTest,
       FromMediumAFailedHighUpgradeLeavesTheChecksOnMediumAndTheNextAnswerUnheard) {
  Deliver(kMediumTier);
  manager->CheckAndLoadSmallBanner();
  Forget();
  Answer(kSmall[0], false);
  EXPECT_EQ(NewLines(), Lines{"ReRequested  smallBanner:NoInventory_H_Ecpm"});
  EXPECT_TRUE(Asked().empty());
  // The status returns to Loaded because the Medium banner is still there, and the entry counts
  // stay at 0 since this check added none.
  EXPECT_EQ(State(),
            (BannerState{kOnMedium, kOnMedium, kOnMedium, AdLoadingStatus::Loaded, true, 0, 0, 0}));

  manager->CheckAndLoadSmallBanner();
  EXPECT_EQ(NewLines(),
            (Lines{"SM at Mediem_Ecpm__Now Sending Request to H_Ecpm", "CC  LoadRequest_H_Ecpm"}));
  EXPECT_EQ(Asked(), Units{kSmall[0]});
  Answer(kSmall[0], true);
  EXPECT_TRUE(NewLines().empty());
  EXPECT_EQ(State(), (BannerState{kOnMedium, kOnMedium, kOnMedium, AdLoadingStatus::Loading, true,
                                  0, 0, 0}));
  manager->CheckAndLoadSmallBanner();
  EXPECT_EQ(NewLines(), Lines{"SmallBanner Already  Loading"});
}

// ---- The resend ------------------------------------------------------------------------------

TEST_F(ManagerSmallBannerTest,
       WhenNothingEverArrivedTheCheckDestroysEveryViewAndStartsAgainAtHigh) {
  // Two rounds leave 2 entries on each waterfall hook, so the zeros checked below show that the
  // hooks are emptied and not merely reduced by one.
  DeliverOnSecondRound(kNone);
  ASSERT_EQ(Views().size(), 3u);
  ASSERT_EQ(M::SmallBannerMediumECPM.Count(), 2u);
  ASSERT_EQ(M::SmallBannerLowEcpm.Count(), 2u);
  // These copies keep the view objects alive, so if the sandbox no longer lists them, they were
  // destroyed by an explicit call and not by losing their last owner.
  std::vector<std::shared_ptr<ads::BannerView>> held = {Field(kHighTier), Field(kMediumTier),
                                                        Field(kLowTier)};
  // Offline the resend's own load is skipped, which shows the fields as the resend leaves them.
  Device::SetReachable(false);
  Forget();
  manager->CheckAndLoadSmallBanner();
  // The High view goes without a line of its own; the empty view list below shows that it was
  // destroyed too.
  EXPECT_EQ(NewLines(), (Lines{"Error Banner is not Loaded,, resending all banner request",
                               "GG >> Admob:smallBanner:Destroy Medium",
                               "GG >> Admob:smallBanner:Destroy Low"}));
  EXPECT_TRUE(Views().empty()) << "all three destroyed, though still held here";
  for (int tier : {kHighTier, kMediumTier, kLowTier}) EXPECT_FALSE(Field(tier)) << kSmall[tier];
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(State(),
            (BannerState{kOnHigh, kNoTier, kOnHigh, AdLoadingStatus::NoInventory, false, 0, 0, 0}))
      << "the hooks emptied";
  Show();
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:smallBanner:ShowCall_H_Ecpm"}) << "no High view to show";
  manager->HideSmallBannerEvent();
  EXPECT_TRUE(NewLines().empty()) << "no view to hide";

  Device::SetReachable(true);
  // The skipped load left the status at NoInventory, so this check is not turned away as loading
  // and can resend once more.
  manager->CheckAndLoadSmallBanner();
  EXPECT_EQ(NewLines(), (Lines{"Error Banner is not Loaded,, resending all banner request",
                               "GG >> Admob:smallBanner:LoadRequest_H_Ecpm"}))
      << "no view left to destroy";
  EXPECT_EQ(Asked(), Units{kSmall[0]});

  // Brings all three views back, so that the next check destroys and reloads within one call while
  // online.
  Deliver(kNone);
  // Holds the new round's views, again so that the next High view cannot reuse the old one's
  // address in the comparison with held[0].
  held = {Field(kHighTier), Field(kMediumTier), Field(kLowTier)};
  Forget();
  manager->CheckAndLoadSmallBanner();
  EXPECT_EQ(NewLines(),
            (Lines{"Error Banner is not Loaded,, resending all banner request",
                   "GG >> Admob:smallBanner:Destroy Medium", "GG >> Admob:smallBanner:Destroy Low",
                   "GG >> Admob:smallBanner:LoadRequest_H_Ecpm"}));
  EXPECT_EQ(Asked(), Units{kSmall[0]});
  ASSERT_EQ(Views().size(), 1u);
  EXPECT_EQ(Views().front().unit, kSmall[0]);
  EXPECT_TRUE(Field(kHighTier) && Field(kHighTier) != held[0]) << "a new High view";
  EXPECT_FALSE(Field(kMediumTier));
  EXPECT_FALSE(Field(kLowTier));
  // The Medium count of 1 also fixes the order inside the resend: the hooks are emptied first and
  // the load follows. The other way round, the new request's entry would be lost and the count
  // would be 0.
  EXPECT_EQ(State(),
            (BannerState{kOnHigh, kNoTier, kOnHigh, AdLoadingStatus::Loading, false, 1, 0, 0}))
      << "the new request's entry only";
}

}  // namespace
