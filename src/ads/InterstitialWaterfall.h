#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/AdSteps.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"

// What the four interstitial-like formats share: interstitial set 1 and set 2, the static and
// the video interstitial; and the recipe every ad format follows, these four and those to come.
//
// 1. Its table of tiers. The format's own source holds one row per tier, High, Medium, Low: the
//    tier's flag, where its ad lives, its unit, the next tier's hook, and the line and report of
//    every step (none where the step says nothing). Where the ad lives is what the kinds of
//    format change: an object made at start-up and replaced after a close (the interstitials
//    here, the rewarded video); a banner view that each request makes and keeps hidden
//    (`BannerWaterfall`); or, where the load delivers the ad (app-open, rewarded interstitial), the
//    tier's slot for it and the tier's loaded flag, which the load's completion fills before
//    the loaded step runs. The subscription step runs where the ad first exists: at the request
//    for an object or a view, at the delivery or the show for a delivered ad. Each kind of ad
//    has its own row type and shared steps (`Tier` here, `BannerWaterfall::Tier`), so no row
//    carries fields another kind needs.
//
// 2. The steps it shares. The waterfall moves the same way in every format, unless its rules
//    name an exception: the first tier whose flag is set (High before Medium before Low) is the
//    one asked and shown; a request takes an entry on the next tier's hook; the tier's failure
//    moves the flags on and invokes that hook, whose entries ask the format's load again, which
//    now requests the next tier. An answer for a tier whose flag has moved on is late and
//    changes nothing. Entries come off a hook only when the tier that put them there loads,
//    opens or closes, never on a failure, so a hook may hold several: the first one's request
//    sets the status to Loading and the others stop at that guard. A handler only hands its
//    step to the main thread, and each event has one step, reading the row of its tier. For
//    interstitial objects the steps below are the whole body (request, show, subscription, and
//    the loaded, failed, opening and closed steps); each `Format` names the handler steps it
//    takes from here. Banners share `BannerWaterfall`'s request, subscription and steps in the same way.
//
// 3. How it names a difference. Where a format's rules differ from a shared step, the format
//    supplies a step of its own, named after the rule and written in its own source next to its
//    table, and the shared step it wraps or replaces stays written once: set 2's failure step
//    drops the error's text and its High close asks again before it logs; the static close
//    waits for a caller. The shared rows hold data only, never a switch for one format. A format
//    that differs in most steps writes its own steps (the video, whose waterfall only moves
//    down) and still uses the small ones here. Readiness is a query: const, it returns the
//    ready tier and writes nothing; an operation that must remember what it saw (each set's
//    check, for the show that chooses between them) keeps it itself.
//
// Threads. The handlers a subscription step attaches only hand the step to the main thread
// (ads::MainThreadExecutor) and return; everything below runs on the main thread.

using InterstitialTier = AdTier;

struct InterstitialWaterfall {
  using M = AdmobAdsManager;
  using Object = std::shared_ptr<ads::InterstitialAd> M::*;
  using Unit = std::string AdmobId::*;

  // One step's log line and report (set 2 reports nothing).
  using Says = ::Says;

  struct Tier {
    bool* flag;
    Object object;
    Unit unit;
    void (M::*bind)();  // the tier's subscription step
    // The next tier's hook: this tier's request adds an entry, its failure invokes the hook,
    // its loaded, opening and closed steps take the entry back. None for Low.
    NextTierHook* hook;
    Says load, loaded, failed, displayed, closed, showCall, willDisplay;
  };

  struct Format;
  // A handler step: the work of one SDK event of `tier`, on the main thread.
  using Step = void (*)(M& m, const Format& f, InterstitialTier tier);
  using FailureStep = void (*)(M& m, const Format& f, InterstitialTier tier, const std::string& failure);

  struct Format {
    AdLoadingStatus* status;
    Tier tiers[3];
    const char* loadOperation;  // the name the hook entries stand for
    void (M::*load)();
    bool (*policyAllows)();  // the switches the format's loads (and the shared show) obey
    Says offlineShow;        // the shared show's line while offline
    // The four handler steps: the shared ones below, or the format's own.
    Step loaded;
    FailureStep failedToLoad;
    Step opening;
    Step closed;
  };

  // The two sets, for the show that chooses between them.
  static const Format& Set1();
  static const Format& Set2();

  // ---- The shared steps --------------------------------------------------------------------

  // The first tier whose flag is set; none when no flag is.
  static std::optional<InterstitialTier> Flagged(const Format& f);
  // The current tier (High, else Medium, else Low, also with no flag set) when its object
  // exists and holds an ad; none otherwise. A query: it writes nothing.
  static std::optional<InterstitialTier> ReadyTier(const M& m, const Format& f);
  // The number the game keeps for a ready tier: 1 High, 2 Medium, 3 Low, 0 for none.
  static int TierNumber(std::optional<InterstitialTier> tier);
  // `ready`: the format's own readiness operation, run by its load (the sets' keep their tier).
  static void Request(M& m, const Format& f, bool ready);
  // The show of the sets and the static interstitial: guarded by initialisation and the
  // format's switches, offline it still shows, and the manager notes the ad as its own.
  static void Show(M& m, const Format& f);
  // Attaches the tier's four handlers to its current object, once per object.
  static void Bind(M& m, const Format& f, InterstitialTier tier);

  // The handler steps of set 1's rules, which set 2 and the static interstitial share.
  static void Loaded(M& m, const Format& f, InterstitialTier tier);
  static void FailedToLoad(M& m, const Format& f, InterstitialTier tier, const std::string& failure);
  static void Opening(M& m, const Format& f, InterstitialTier tier);
  // SettleClose, then the tier's closed line, then the format's load asks again.
  static void Closed(M& m, const Format& f, InterstitialTier tier);
  // The close up to its line: the ad is off the screen whatever the flags say, and while the
  // tier's flag holds, the tier gets a fresh object, takes its entry back and the flags go to
  // High. False when the flag had moved on: the rest of the close is not done.
  static bool SettleClose(M& m, const Format& f, InterstitialTier tier);

  // ---- Small steps, for the shared bodies and the formats' own ---------------------------

  // Only `tier`'s flag set.
  static void FlagsTo(const Format& f, InterstitialTier tier);
  static InterstitialTier Next(InterstitialTier tier) { return ad_steps::Next(tier); }
  // The tier's object when it exists and holds an ad; null otherwise.
  static ads::InterstitialAd* HeldAd(const M& m, const Tier& t);
  static void Say(const Says& says, const std::string& appended = "") { ad_steps::Say(says, appended); }
  static void Log(const Says& says, const std::string& appended = "") { ad_steps::Log(says, appended); }
  static void Report(const Says& says) { ad_steps::Report(says); }
  static void TakeEntryBack(M& m, const Format& f, const Tier& t);
  // A shown interstitial object is spent: the tier gets a fresh one for the same unit.
  static void Recreate(M& m, const Tier& t);
};
