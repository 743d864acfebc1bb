/*
 * Drives the ads manager's medium banner against a sandbox ad network, where a test decides how
 * each request is answered. The banner has three units, High, Medium and Low: a failure moves the
 * tier flags one step down and, after Low, back to High. Whether that failure also asks the next
 * unit depends on entries in static hooks, which a request adds and a delivery takes back. Tests
 * change the state with Answer, Refresh or Raise, then read the new lines, reports and requests;
 * reading them uses them up, and Forget drops what is left before a step is checked.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SandboxManager.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"
#include "ads/MediationHandler.h"
#include "ads/VRK_AdIDs.h"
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

// Indexed by tier number, 0 for High to 2 for Low, the same order as Flags.
const Units kRect = {"ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM", "ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM",
                     "ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM"};
// The manager after start-up: the medium banner's High request is out and unanswered.
class ManagerMediumBannerTest : public SandboxManagerTest {
 protected:
  static Flags TierFlags() {
    return {M::MediumBanner_High_Ecpm, M::MediumBanner_Medium_Ecpm, M::MediumBanner_Low_Ecpm};
  }

  // The start-up request's tiers above `tier` fail, then `tier` delivers.
  void DeliverFrom(int tier) {
    // The order matters, since a lower unit is asked only once the one above has failed.
    // DeliverFrom(2) fails High and Medium, delivers Low, and leaves three views behind.
    for (int above = 0; above < tier; ++above) Answer(kRect[above], false);
    Answer(kRect[tier], true);
  }
  // Every unit fails, High first: the banner rests on High with nothing asked.
  void FailEveryUnit() {
    for (const std::string& unit : kRect) Answer(unit, false);
  }
  // The network's refresh period passes: each delivered view asks again, and waits.
  void Refresh() {
    network->AdvanceTime(60);
    Frame();
  }
  // The medium banner's views the network holds, oldest first.
  std::vector<ads::ShownBanner> Rectangles() const {
    std::vector<ads::ShownBanner> rectangles;
    // The small banner is requested under the same ad kind, so the size tells the two apart.
    for (const ads::ShownBanner& b : Banners())
      if (b.size == ads::AdSize::Kind::MediumRectangle) rectangles.push_back(b);
    return rectangles;
  }
  Units VisibleRectangles() const {
    Units units;
    for (const ads::ShownBanner& b : Rectangles())
      if (b.visible) units.push_back(b.unit);
    return units;
  }
  // Nothing was logged, reported or asked since the last look.
  ::testing::AssertionResult Silent() {
    // All three are read before any is judged, so one call uses up lines, reports and requests
    // even when the first is not empty.
    const Lines lines = NewLines();
    const Reports reports = NewReports();
    const Units asked = NewRequests(AdKind::Banner);
    if (lines.empty() && reports.empty() && asked.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << lines.size() << " lines (";
    for (const std::string& line : lines) failure << "\"" << line << "\" ";
    return failure << "), " << reports.size() << " reports, " << asked.size() << " requests";
  }
};

TEST_F(ManagerMediumBannerTest, AShowBeforeTheBannerCameShowsTheViewAndAsksAgainAtTheGuard) {
  EXPECT_EQ(Pending(AdKind::Banner), (Units{"ADMOB_BANNER_AD_ID_HIGH__ECPM", kRect[0]}))
      << "start-up asks the small banner, then this one";
  EXPECT_EQ(MediationHandler::mediumBannerStatus, AdLoadingStatus::Loading);
  // The waiting High request has put one entry in the Medium hook; that entry is what asks Medium
  // if High fails.
  EXPECT_EQ(M::MediumbannerMediumEcpm.Count(), 1u);
  const auto made = Rectangles();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].unit, kRect[0]);
  EXPECT_EQ(made[0].width, 300);
  EXPECT_EQ(made[0].height, 250);
  EXPECT_EQ(made[0].position, static_cast<int>(AdPosition::BottomLeft));

  Forget();
  // The status is still Loading, so the show marks the view as shown but its own load goes no
  // further: no load line and no second request.
  manager->ShowMediumBanner(AdPosition::BottomLeft);
  EXPECT_EQ(NewLines(), (Lines{"GG >> Admob:mediumBanner:ShowCall_H_Ecpm",
                               "GG >> Admob:mediumBanner:WillDisplay_H_Ecpm"}));
  EXPECT_EQ(NewReports(), Reports{E::ShowMediumBanner_H_Ecpm})
      << "the load it calls returns at the guard";
  EXPECT_TRUE(NewRequests(AdKind::Banner).empty());
  EXPECT_FALSE(M::MediumBannerShowdOnce) << "a show cut short does not count";
  EXPECT_TRUE(VisibleRectangles().empty()) << "nothing to show yet";

  Answer(kRect[0], true);
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:mediumBanner:Loaded_H_Ecpm"});
  EXPECT_EQ(NewReports(), Reports{E::MediumBannerLoaded_H_Ecpm});
  EXPECT_EQ(VisibleRectangles(), Units{kRect[0]})
      << "the shown view puts its banner up as it comes";
  EXPECT_FALSE(M::MediumBannerShowdOnce) << "a delivery is no show";
  EXPECT_EQ(M::MediumbannerMediumEcpm.Count(), 0u);

  // Now that a banner is there the show runs to its end, which is what sets the flag.
  manager->ShowMediumBanner(AdPosition::BottomLeft);
  EXPECT_TRUE(M::MediumBannerShowdOnce);
  EXPECT_TRUE(NewRequests(AdKind::Banner).empty());
}

// Two rounds: the second starts with the first round's hook entries still in place (a failure
// takes none back), and still asks each lower unit once.
TEST_F(ManagerMediumBannerTest, EveryUnitFailingWalksDownAndRestsOnHighNotLoaded) {
  struct Step {
    int tier;
    const char* failure;  // the failure text follows
    Lines then;
    Reports reported;
    Units asksNext;
    Flags flagsAfter;
  };
  // clang-format off
  const Step steps[] = {
      {0, "GG >> Admob:mediumBanner:NoInventory_H_Ecpm :: ", {"GG >> Admob:mediumBanner:LoadRequest_M_Ecpm"},
       {E::MediumBannerNoInventory_H_Ecpm, E::LoadMediumBanner_M_Ecpm}, {kRect[1]}, {false, true, false}},
      {1, "GG >> Admob:mediumBanner:NoInventory_M_Ecpm :: ", {"GG >> Admob:mediumBanner:LoadRequest_L_Ecpm"},
       {E::MediumBannerNoInventory_M_Ecpm, E::LoadMediumBanner_L_Ecpm}, {kRect[2]}, {false, false, true}},
      {2, "GG >> Admob:mediumBanner:NoInventory_L_Ecpm :: ", {}, {E::MediumBannerNoInventory_L_Ecpm}, {},
       {true, false, false}},
  };
  // clang-format on
  for (int round : {1, 2}) {
    // Each High request adds an entry and failures remove none, so the count is 1 in round 1 and 2
    // in round 2. Two entries must still lead to a single Medium request.
    EXPECT_EQ(M::MediumbannerMediumEcpm.Count(), static_cast<std::size_t>(round));
    for (const Step& s : steps) {
      Forget();
      Answer(kRect[s.tier], false, "Out of ads.");
      const Lines lines = NewLines();
      // The failure line plus what follows it: 2 lines for High and for Medium, 1 for Low, which
      // has no lower unit to ask. Asserted because lines[0] is read next.
      ASSERT_EQ(lines.size(), 1 + s.then.size()) << "round " << round << ", tier " << s.tier;
      EXPECT_TRUE(StartsWith(lines[0], s.failure + kOutOfAds)) << lines[0];
      EXPECT_EQ(Lines(lines.begin() + 1, lines.end()), s.then)
          << "round " << round << ", tier " << s.tier;
      EXPECT_EQ(NewReports(), s.reported) << "round " << round << ", tier " << s.tier;
      EXPECT_EQ(NewRequests(AdKind::Banner), s.asksNext)
          << "round " << round << ", tier " << s.tier;
      EXPECT_EQ(TierFlags(), s.flagsAfter) << "round " << round << ", tier " << s.tier;
      EXPECT_FALSE(manager->IsMediumBannerReady());
    }
    EXPECT_EQ(MediationHandler::mediumBannerStatus, AdLoadingStatus::NotLoaded)
        << "not NoInventory";
    Frame(600);
    EXPECT_TRUE(NewRequests(AdKind::Banner).empty()) << "no retry of its own";
    // Also sets up the next round, whose first step answers this High request.
    manager->LoadMediumBanner();
    EXPECT_EQ(NewRequests(AdKind::Banner), Units{kRect[0]}) << "round " << round;
  }
}

TEST_F(ManagerMediumBannerTest, AShowOnHighWithNothingDeliveredAsksForABanner) {
  // Leaves a failed High view in place and no request pending, so the show has a view to put up
  // and its load goes out. That load makes a new High view.
  FailEveryUnit();
  Forget();
  manager->ShowMediumBanner(AdPosition::BottomLeft);
  EXPECT_EQ(NewLines(), (Lines{"GG >> Admob:mediumBanner:ShowCall_H_Ecpm",
                               "GG >> Admob:mediumBanner:WillDisplay_H_Ecpm",
                               "GG >> Admob:mediumBanner:LoadRequest_H_Ecpm"}));
  EXPECT_EQ(NewReports(), (Reports{E::ShowMediumBanner_H_Ecpm, E::LoadMediumBanner_H_Ecpm}));
  EXPECT_EQ(NewRequests(AdKind::Banner), Units{kRect[0]});
  EXPECT_FALSE(M::MediumBannerShowdOnce);
  // The opposite of a show during a pending request, where the view is kept and the banner appears
  // on delivery.
  Answer(kRect[0], true);
  EXPECT_TRUE(VisibleRectangles().empty())
      << "the show was made on the view that the request replaced";
}

// ---- Each tier delivering --------------------------------------------------------------------

struct Delivery {
  int tier;
  const char* loaded;
  E loadedReport;
  Lines show;  // the show call and the will-display lines
  E showReport;
  const char* displayed;
  E displayedReport, closedReport;
  // High's delivery takes back its Medium entry, giving 0 and 0. If High fails, its entry stays
  // and Medium's delivery takes back its Low entry, giving 1 and 0. If both fail, both entries
  // stay, giving 1 and 1.
  std::size_t mediumHook, lowHook;  // entries left: a delivery takes back its own request's
  // googletest finds this by argument-dependent lookup and prints the tier instead of the struct's
  // raw bytes.
  friend void PrintTo(const Delivery& d, std::ostream* os) { *os << "tier " << d.tier; }
};

// Joins the fixture to a Delivery parameter; the cases below are named H, M and L, picked from
// "HML" by tier number.
class MediumBannerDeliveryTest : public ManagerMediumBannerTest,
                                 public ::testing::WithParamInterface<Delivery> {};

TEST_P(MediumBannerDeliveryTest, TheTierThatDeliversHoldsTheFlagsAndShowsItsOwnView) {
  const Delivery& d = GetParam();
  DeliverFrom(d.tier);
  // The braces set all three to false, so tier 1 gives {false, true, false}.
  Flags only{};
  only[d.tier] = true;
  EXPECT_EQ(TierFlags(), only);
  EXPECT_TRUE(manager->IsMediumBannerReady());
  EXPECT_EQ(MediationHandler::mediumBannerStatus, AdLoadingStatus::Loaded);
  EXPECT_EQ(M::MediumbannerMediumEcpm.Count(), d.mediumHook);
  EXPECT_EQ(M::MediumbannerLowEcpm.Count(), d.lowHook);
  const auto lines = NewLines();
  ASSERT_FALSE(lines.empty());
  // Only the last line is compared, because for Medium and Low the failures of the tiers above
  // come first.
  EXPECT_EQ(lines.back(), d.loaded);
  EXPECT_EQ(NewReports().back(), d.loadedReport);

  Forget();
  manager->LoadMediumBanner();
  EXPECT_TRUE(Silent()) << "a delivered banner asks nothing more";

  // Center differs from the BottomLeft that start-up used, so the position check can tell a moved
  // view from an untouched one.
  manager->ShowMediumBanner(AdPosition::Center);
  EXPECT_EQ(NewLines(), d.show);
  EXPECT_EQ(NewReports(), Reports{d.showReport});
  EXPECT_EQ(VisibleRectangles(), Units{kRect[d.tier]});
  for (const ads::ShownBanner& b : Rectangles()) {
    if (b.visible) {
      EXPECT_EQ(b.position, static_cast<int>(AdPosition::Center)) << "the show moves it";
    }
  }
  EXPECT_TRUE(M::MediumBannerShowdOnce);

  // The network answers an accepted event with an empty string. Asserting it keeps the silence
  // after "paid" below from passing merely because no event was raised.
  ASSERT_EQ(network->Raise(Unit(kRect[d.tier]), "opening"), "");
  Frame();
  EXPECT_EQ(NewLines(), Lines{d.displayed});
  EXPECT_EQ(NewReports(), Reports{d.displayedReport});
  ASSERT_EQ(network->Raise(Unit(kRect[d.tier]), "closed"), "");
  Frame();
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:mediumBanner:Closed"});
  EXPECT_EQ(NewReports(), Reports{d.closedReport});
  ASSERT_EQ(network->Raise(Unit(kRect[d.tier]), "paid"), "");
  Frame();
  EXPECT_TRUE(Silent()) << "its paid event is not heard";
  EXPECT_EQ(TierFlags(), only);
  EXPECT_TRUE(manager->IsMediumBannerReady());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tiers, MediumBannerDeliveryTest,
    ::testing::Values(
        Delivery{0, "GG >> Admob:mediumBanner:Loaded_H_Ecpm", E::MediumBannerLoaded_H_Ecpm,
                 {"GG >> Admob:mediumBanner:ShowCall_H_Ecpm", "GG >> Admob:mediumBanner:WillDisplay_H_Ecpm"},
                 E::ShowMediumBanner_H_Ecpm, "GG >> Admob:mediumBanner:Displayed_H_Ecpm",
                 E::MediumBannerDisplayed_H_Ecpm, E::MediumBannerClosed_H_Ecpm, 0, 0},
        Delivery{1, "GG >> Admob:mediumBanner:Loaded_M_Ecpm", E::MediumBannerLoaded_M_Ecpm,
                 {"GG >> Admob:mediumBanner:ShowCall_M_Ecpm", "GG >> Admob:mediumBanner:WillDisplay_M_Ecpm"},
                 E::ShowMediumBanner_M_Ecpm, "GG >> Admob:mediumBanner:Displayed_M_Ecpm",
                 E::MediumBannerDisplayed_M_Ecpm, E::MediumBannerClosed_M_Ecpm, 1, 0},
        Delivery{2, "GG >> Admob:mediumBanner:Loaded_L_Ecpm", E::MediumBannerLoaded_L_Ecpm,  // 185
                 {"GG >> Admob:mediumBanner:ShowCall_L_Ecpm", "GG >> Admob:mediumBanner:WillDisplay_L_Ecpm"},
                 E::ShowMediumBanner_L_Ecpm, "GG >> Admob:mediumBanner:Displayed_L_Ecpm",
                 E::MediumBannerDisplayed_L_Ecpm, E::MediumBannerClosed_L_Ecpm, 1, 1}),
    [](const auto& info) { return std::string(1, "HML"[info.param.tier]); });
// clang-format on

// ---- Reloads ---------------------------------------------------------------------------------

TEST_F(ManagerMediumBannerTest, AFailedReloadOfAHighBannerMovesToMediumWithoutAskingIt) {
  // The delivery emptied the Medium hook, and a reload comes from the view, not from the manager's
  // load, so no entry is added again. That is why the later failure steps the flags to Medium but
  // asks nothing.
  DeliverFrom(0);
  Forget();
  Refresh();
  EXPECT_EQ(NewRequests(AdKind::Banner), Units{kRect[0]}) << "the delivered view reloads";
  Answer(kRect[0], true);
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:mediumBanner:Loaded_H_Ecpm"})
      << "a good reload delivers again";
  EXPECT_EQ(NewReports(), Reports{E::MediumBannerLoaded_H_Ecpm});

  Refresh();
  EXPECT_EQ(NewRequests(AdKind::Banner), Units{kRect[0]});
  Answer(kRect[0], false, "Out of ads.");
  const Lines lines = NewLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(StartsWith(lines[0], "GG >> Admob:mediumBanner:NoInventory_H_Ecpm :: " + kOutOfAds))
      << lines[0];
  EXPECT_EQ(NewReports(), Reports{E::MediumBannerNoInventory_H_Ecpm});
  EXPECT_TRUE(NewRequests(AdKind::Banner).empty())
      << "the delivery took the entry back: Medium is not asked";
  EXPECT_EQ(TierFlags(), (Flags{false, true, false}));
  EXPECT_FALSE(manager->IsMediumBannerReady());
  EXPECT_EQ(MediationHandler::mediumBannerStatus, AdLoadingStatus::NotLoaded);

  // Without a view, Medium logs the call and stops, with no load. Low in the same position asks
  // for one, as the next test shows.
  manager->ShowMediumBanner(AdPosition::BottomLeft);
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:mediumBanner:ShowCall_M_Ecpm"});
  EXPECT_EQ(NewReports(), Reports{E::ShowMediumBanner_M_Ecpm});
  EXPECT_TRUE(VisibleRectangles().empty()) << "no Medium view to show";
  EXPECT_FALSE(M::MediumBannerShowdOnce);
  EXPECT_TRUE(NewRequests(AdKind::Banner).empty());

  // A handler that ignored the current tier would step the flags from Medium to Low here and log a
  // second failure.
  ASSERT_EQ(network->Raise(Unit(kRect[0]), "failedToLoad"), "");
  Frame();
  EXPECT_TRUE(Silent()) << "a late failure of the High view: its tier is no longer current";
  EXPECT_EQ(TierFlags(), (Flags{false, true, false}));

  manager->LoadMediumBanner();
  EXPECT_EQ(NewRequests(AdKind::Banner), Units{kRect[1]});
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:mediumBanner:LoadRequest_M_Ecpm"});
}

TEST_F(ManagerMediumBannerTest, ALowShowWithoutALowViewAsksForOne) {
  // Medium's delivery takes back the Low entry, so its failed reload selects Low without asking
  // it, which leaves the Low view null.
  DeliverFrom(1);
  Refresh();
  Answer(kRect[1], false);  // the Medium banner's reload fails: Low, and no Low view yet
  ASSERT_EQ(TierFlags(), (Flags{false, false, true}));
  ASSERT_EQ(manager->MediumBannerLowEcpm, nullptr);
  Forget();
  manager->ShowMediumBanner(AdPosition::BottomLeft);
  EXPECT_EQ(NewLines(), (Lines{"GG >> Admob:mediumBanner:ShowCall_L_Ecpm",
                               "GG >> Admob:mediumBanner:AdNotLoaded",
                               "GG >> Admob:mediumBanner:LoadRequest_L_Ecpm"}));
  EXPECT_EQ(NewReports(), (Reports{E::ShowMediumBanner_L_Ecpm, E::LoadMediumBanner_L_Ecpm}));
  EXPECT_EQ(NewRequests(AdKind::Banner), Units{kRect[2]});
  EXPECT_FALSE(M::MediumBannerShowdOnce);
}

// ---- Hiding and destroying -------------------------------------------------------------------

TEST_F(ManagerMediumBannerTest, AHideHidesEveryViewAndChangesNothingElse) {
  // Builds two visible views: High is delivered and shown, its reload fails, and Medium is then
  // loaded, delivered and shown. Nothing hides High when the tier moves on.
  DeliverFrom(0);
  manager->ShowMediumBanner(AdPosition::BottomLeft);
  Refresh();
  Answer(kRect[0], false);
  manager->LoadMediumBanner();
  Answer(kRect[1], true);
  manager->ShowMediumBanner(AdPosition::BottomLeft);
  ASSERT_EQ(VisibleRectangles(), (Units{kRect[0], kRect[1]}))
      << "the High view still holds its banner";
  Forget();

  manager->HideMediumBannerEvent();
  // One line for each view that exists; Low was never asked and adds none.
  EXPECT_EQ(NewLines(), (Lines{"GG >> Admob:mediumBanner:Hide", "GG >> Admob:mediumBanner:Hide"}));
  EXPECT_TRUE(VisibleRectangles().empty());
  EXPECT_EQ(Rectangles().size(), 2u) << "hidden, not destroyed";
  EXPECT_EQ(TierFlags(), (Flags{false, true, false}));
  EXPECT_TRUE(manager->IsMediumBannerReady());
  EXPECT_EQ(MediationHandler::mediumBannerStatus, AdLoadingStatus::Loaded);
  EXPECT_TRUE(M::MediumBannerShowdOnce);

  manager->ShowMediumBanner(AdPosition::BottomLeft);
  EXPECT_EQ(VisibleRectangles(), Units{kRect[1]}) << "a show puts up the current tier's view only";
  EXPECT_TRUE(NewRequests(AdKind::Banner).empty());
}

TEST_F(ManagerMediumBannerTest, ADestroyBeforeACompletedShowOrWithTheSwitchOffDoesNothing) {
  // Takes a snapshot, calls destroy and compares. Forget runs just before the call, so lines from
  // a preceding show are not counted against it.
  const auto destroyChangesNothing = [this](const char* when) {
    const Units visible = VisibleRectangles();
    const std::size_t views = Rectangles().size();
    const Flags flags = TierFlags();
    const bool ready = manager->IsMediumBannerReady(), shown = M::MediumBannerShowdOnce;
    Forget();
    manager->DestroyMediumBannerEvent();
    EXPECT_TRUE(Silent()) << when;
    EXPECT_EQ(VisibleRectangles(), visible) << when;
    EXPECT_EQ(Rectangles().size(), views) << when;
    EXPECT_EQ(TierFlags(), flags) << when;
    EXPECT_EQ(manager->IsMediumBannerReady(), ready) << when;
    EXPECT_EQ(M::MediumBannerShowdOnce, shown) << when;
  };
  destroyChangesNothing("nothing shown, nothing delivered");
  manager->ShowMediumBanner(AdPosition::BottomLeft);
  destroyChangesNothing("a show before the banner came");
  // The banner is visible after this, yet the flag is false because the show came before the
  // delivery; destroy goes by the flag, not by what is on screen.
  Answer(kRect[0], true);
  destroyChangesNothing("delivered and on screen, but no show completed");
  manager->ShowMediumBanner(AdPosition::BottomLeft);
  ASSERT_TRUE(M::MediumBannerShowdOnce);
  // The flag is true by now, so this switch alone holds the destroy back.
  VRK_AdIDs::IfMRecUseNewRequest = false;
  destroyChangesNothing("shown, with IfMRecUseNewRequest off");
}

TEST_F(ManagerMediumBannerTest, ADestroyAfterAShowReplacesEveryViewByANewHighRequest) {
  DeliverFrom(2);
  manager->ShowMediumBanner(AdPosition::BottomLeft);
  ASSERT_TRUE(M::MediumBannerShowdOnce);
  ASSERT_EQ(Rectangles().size(), 3u);
  // Kept here, so a view that was only let go, not destroyed, would still be listed.
  const std::vector<std::shared_ptr<ads::BannerView>> kept = {
      manager->MediumBannerHighEcpm, manager->MediumBannerMediumEcpm, manager->MediumBannerLowEcpm};
  Forget();

  manager->DestroyMediumBannerEvent();
  // One line for each of the three views, then the High request. The load has to come last, or its
  // new view would be destroyed as well.
  EXPECT_EQ(
      NewLines(),
      (Lines{"GG >> Admob:mediumBanner:Distroy", "GG >> Admob:mediumBanner:Distroy",
             "GG >> Admob:mediumBanner:Distroy", "GG >> Admob:mediumBanner:LoadRequest_H_Ecpm"}));
  EXPECT_EQ(NewReports(), Reports{E::LoadMediumBanner_H_Ecpm});
  EXPECT_EQ(NewRequests(AdKind::Banner), Units{kRect[0]});
  const auto left = Rectangles();
  ASSERT_EQ(left.size(), 1u) << "only the new request's view";
  // The kept pointer is still alive, so its address cannot be reused and a different pointer
  // proves a new view.
  EXPECT_NE(manager->MediumBannerHighEcpm, kept[0]);
  EXPECT_EQ(left[0].unit, kRect[0]);
  EXPECT_FALSE(left[0].visible);
  EXPECT_EQ(manager->MediumBannerMediumEcpm, nullptr);
  EXPECT_EQ(manager->MediumBannerLowEcpm, nullptr);
  EXPECT_EQ(TierFlags(), (Flags{true, false, false}));
  EXPECT_FALSE(M::MediumBannerShowdOnce);
  EXPECT_FALSE(manager->IsMediumBannerReady());
  EXPECT_EQ(MediationHandler::mediumBannerStatus, AdLoadingStatus::Loading);

  // The old Low view had delivered and would ask again if it were alive, while the new High view
  // is still waiting and has nothing to refresh.
  Refresh();
  EXPECT_TRUE(NewRequests(AdKind::Banner).empty()) << "a destroyed view reloads no more";
  Forget();
  // The first destroy cleared the shown flag, so a second one leaves the pending High request
  // alone.
  manager->DestroyMediumBannerEvent();
  EXPECT_TRUE(Silent()) << "nothing shown since";
}

// ---- Switches and guards ---------------------------------------------------------------------

// From rest (every unit failed, flags on High, a failed High view in place) a load would ask
// High, and a show would put the view up and ask too.
TEST_F(ManagerMediumBannerTest, TheSwitchTheSdkAndTheNetworkHoldItBack) {
  FailEveryUnit();
  // Each entry turns one guard on or off through a captureless lambda, which converts to the plain
  // function pointer. The manager is passed in because isAdmobInitialized is reached through it;
  // the other two ignore it.
  struct Guard {
    const char* name;
    void (*set)(M& m, bool on);
    bool showActs;  // the show still logs its lines (its load is held back)
  };
  const Guard guards[] = {
      {"IfUseMRec", [](M&, bool on) { VRK_AdIDs::IfUseMRec = on; }, false},
      {"isAdmobInitialized", [](M& m, bool on) { m.isAdmobInitialized = on; }, false},
      {"a reachable network", [](M&, bool on) { Device::SetReachable(on); }, true},
  };
  for (const Guard& g : guards) {
    // Closes one guard while the others stay open, so a silent load is down to this one.
    g.set(*manager, false);
    Forget();
    manager->LoadMediumBanner();
    EXPECT_TRUE(Silent()) << g.name;
    manager->ShowMediumBanner(AdPosition::BottomLeft);
    const Lines shown = {"GG >> Admob:mediumBanner:ShowCall_H_Ecpm",
                         "GG >> Admob:mediumBanner:WillDisplay_H_Ecpm"};
    // With the network unreachable the two show lines appear but not LoadRequest_H_Ecpm, which the
    // same show logs from this state when it can load.
    EXPECT_EQ(NewLines(), g.showActs ? shown : Lines{}) << g.name;
    EXPECT_TRUE(NewRequests(AdKind::Banner).empty()) << g.name;
    // Undoes the show before the guard is reopened, so the next guard also starts from rest.
    manager->HideMediumBannerEvent();
    g.set(*manager, true);
  }
  Forget();
  // Proves that this state could have asked all along, so the silences above came from the guards
  // and not from a request already pending.
  manager->LoadMediumBanner();
  EXPECT_EQ(NewRequests(AdKind::Banner), Units{kRect[0]}) << "with every guard open it asks";
}

}  // namespace
