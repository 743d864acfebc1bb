#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"

// What the four interstitial-like formats share: interstitial set 1 and set 2, the static and
// the video interstitial. Each is one `Format`, a table of its three tiers (the tier's flag,
// object, unit, hook, and what each step logs and reports), and the steps below are written
// once, reading the row of the tier they act for.
//
// The per-tier flags. A format loads, holds and shows one tier at a time, the first whose flag
// is set (High before Medium before Low). A request takes an entry on the next tier's hook; the
// tier's failure moves the flags on and invokes that hook, whose entries ask the format's load
// again, which now requests the next tier. An answer for a tier whose flag has moved on is late
// and, where the tier's row says the step tests its flag, changes nothing. Entries come off a
// hook only when the tier that put them there loads, opens or closes, never on a failure, so a
// hook may hold several: the first one's request sets the status to Loading and the others stop
// at that guard.
//
// Where the formats differ, the difference is a named field of `Format` or of the tier's row,
// so the bodies in InterstitialWaterfall.cpp carry no format's name.
//
// Threads. The handlers a subscription step attaches only hand the step to the main thread
// (ads::MainThreadExecutor) and return; everything below runs on the main thread.

enum InterstitialTier { kHigh = 0, kMedium = 1, kLow = 2 };

struct InterstitialWaterfall {
  using M = AdmobAdsManager;
  using Object = std::shared_ptr<ads::InterstitialAd> M::*;
  using Unit = std::string AdmobId::*;

  // One step's log line and report; no report: none is made (set 2 reports nothing).
  struct Says {
    constexpr Says(const char* line = nullptr, std::optional<AdmobGAEvents> report = std::nullopt)
        : log(line), event(report) {}
    const char* log;
    std::optional<AdmobGAEvents> event;
  };

  // Which of a tier's handler steps act only while the tier's flag is still set.
  struct FlagTests {
    bool loaded = true, failed = true, opening = true, closed = true;
  };

  struct Tier {
    bool* flag;
    Object object;
    Unit unit;
    void (M::*bind)();  // the tier's subscription step
    // The next tier's hook: this tier's request adds an entry, its failure invokes the hook,
    // its loaded, opening and closed steps take the entry back. None for Low.
    NextTierHook* hook;
    Says load, loaded, failed, displayed, closed, showCall, willDisplay;
    // Where a failure moves the flags; none: they stay (the video's Low tier).
    std::optional<InterstitialTier> afterFailure;
    FlagTests tests;
    bool reloadsBeforeClosedLog = false;  // set 2's High close asks again before it logs
  };

  struct Format {
    AdLoadingStatus* status;
    Tier tiers[3];
    const char* loadOperation;  // the name the hook entries stand for
    void (M::*load)();
    bool (*policyAllows)();  // the switches the format's loads (and guarded shows) obey
    // Set 1 and 2 record the tier their readiness check saw; the others record nothing.
    int* loadedTier = nullptr;
    // Shows: the offline line; none, and no network test at all (the video).
    std::optional<Says> offlineShow;
    // The video's show has no guards and leaves ForeGroundedAD and interShowCheck alone, so the
    // return from it counts as an ordinary return to the foreground.
    bool plainShow = false;
    bool appendsFailureText = true;  // set 2 logs its failure lines bare
    // How the steps settle the waterfall; the video keeps its flags where they are.
    bool loadedMovesFlags = true;
    bool openingTakesEntryBack = true;
    bool openingFlagTestCoversAll = false;  // video: even status and isAdPlaying wait for it
    bool closeResetsFlags = true;
    bool closeReloads = true;            // the static interstitial waits for a caller
    bool closeBindsNewObject = false;    // video: the new object hears its events at once
    bool closedLogTestsFlag = true;      // video: the closed line is written in every case
  };

  // The two sets, for the show that chooses between them.
  static const Format& Set1();
  static const Format& Set2();

  // The first tier whose flag is set; none when no flag is.
  static std::optional<InterstitialTier> Flagged(const Format& f);
  // The current tier's object exists and holds an ad (High, else Medium, else Low).
  static bool Ready(const M& m, const Format& f);
  static void Request(M& m, const Format& f, bool ready);
  static void Show(M& m, const Format& f);
  // Attaches the tier's four handlers to its current object, once per object.
  static void Bind(M& m, const Format& f, InterstitialTier tier);
  // Only `tier`'s flag set.
  static void FlagsTo(const Format& f, InterstitialTier tier);

  // The handler steps, on the main thread.
  static void Loaded(M& m, const Format& f, InterstitialTier tier);
  static void FailedToLoad(M& m, const Format& f, InterstitialTier tier, const std::string& failure);
  static void Opening(M& m, const Format& f, InterstitialTier tier);
  static void Closed(M& m, const Format& f, InterstitialTier tier);

 private:
  static void Say(const Says& says, const std::string& appended = "");
  static void TakeEntryBack(M& m, const Format& f, const Tier& t);
  static void Recreate(M& m, const Tier& t);
};
