#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdSteps.h"
#include "ads/AdmobAdsManager.h"

// What the four banner formats share: the small banner, the adaptive and the smart banner, and
// the medium rectangle. They follow the recipe at the top of InterstitialWaterfall.h with a
// banner view where the interstitials hold an object: each request makes the tier's view (the
// adaptive and smart banners destroy the one before first), subscribes the tier's handlers to
// it, asks it for an ad and keeps it hidden until a show. A view lives until it is destroyed;
// hiding never destroys it, and a view that delivered reloads itself on the network's period,
// each reload's answer running the tier's loaded or failed step again.
//
// The steps here are the banners' common rules on a format's rows: a step acts only while its
// tier's flag is set; the loaded, opening, closed and paid steps take the entry back that the
// tier's request put on the next tier's hook; a failure moves the flags one tier down (after
// Low: back to High, asking nothing) and invokes that hook. Each format's own source holds its
// table and the steps in which its rules differ: the small banner's loaded and failed steps
// (which tell a failed reload of a delivered banner from a failed request) and its upgrade
// check, the medium banner's shows and destruction, the smart banner's hide and Low show.
// Every show is its format's own; a show's exception is caught and logged, never thrown on.
struct BannerWaterfall {
  using M = AdmobAdsManager;
  using View = std::shared_ptr<ads::BannerView> M::*;
  using Unit = std::string AdmobId::*;

  struct Tier {
    bool* flag;
    View view;
    Unit unit;
    void (M::*bind)();  // the tier's subscription step
    // The next tier's hook: this tier's request adds an entry, its failure invokes the hook,
    // its loaded, opening, closed and paid steps take the entry back. None for Low.
    NextTierHook* hook;
    Says load, loaded, failed, displayed, closed, paid, showCall, willDisplay;
  };

  struct Format;
  // A handler step: the work of one SDK event of `tier`'s view, on the main thread.
  using Step = void (*)(M& m, const Format& f, AdTier tier);
  using FailureStep = void (*)(M& m, const Format& f, AdTier tier, const std::string& failure);
  // The handlers a subscription step attaches to a view; a step left null is not subscribed.
  struct Handlers {
    Step loaded = nullptr;
    FailureStep failedToLoad = nullptr;
    Step opening = nullptr;
    Step closed = nullptr;
    Step paid = nullptr;
  };

  struct Format {
    AdLoadingStatus* status;
    Tier tiers[3];
    const char* loadOperation;  // the name the hook entries stand for
    void (M::*load)();
    bool& (*ready)(M& m);  // the flag the format's readiness answers
    ads::AdSize (*size)();
    ads::AdPosition position;  // where a view is made; a show moves it
    AdLoadingStatus failureStatus;  // what a failed request leaves
    Says hide;                      // the line before each view it hides
    Handlers handlers;              // what the tiers' subscription steps attach
  };

  // The small banner's table, for its upgrade check.
  static const Format& SmallBanner();

  // ---- The shared steps --------------------------------------------------------------------

  // The first tier whose flag is set; none when no flag is.
  static std::optional<AdTier> Flagged(const Format& f);
  // The request's line, its entry on the next tier's hook, its report.
  static void Announce(M& m, const Format& f, AdTier tier);
  // Makes the tier's view (overwriting the field, destroying nothing), runs `bind` (the tier's
  // own subscription step when null), asks the view for an ad and hides it.
  static void RequestView(M& m, const Format& f, AdTier tier, void (M::*bind)() = nullptr);
  // Attaches `handlers` to the tier's current view.
  static void Bind(M& m, const Format& f, AdTier tier, const Handlers& handlers);
  // Every view that exists, High first: the format's hide line, then hidden.
  static void HideAll(M& m, const Format& f);

  // The adaptive and the smart banner's request (once the caller's guards passed): the current
  // tier's line, entry and report, then its old view destroyed and a new one asked.
  static void RequestAfresh(M& m, const Format& f);
  // The adaptive and the smart banner's show: the current tier's line and report, then its view
  // hidden, shown and moved. Without a view High and Medium pass silently; for Low the format
  // supplies `noLowView`.
  static void ShowCurrent(M& m, const Format& f, ads::AdPosition position, void (*noLowView)(M& m));

  static void Loaded(M& m, const Format& f, AdTier tier);
  static void FailedToLoad(M& m, const Format& f, AdTier tier, const std::string& failure);
  static void Opening(M& m, const Format& f, AdTier tier);
  static void Closed(M& m, const Format& f, AdTier tier);
  static void Paid(M& m, const Format& f, AdTier tier);

  // ---- Small steps, for the shared bodies and the formats' own ---------------------------

  static void FlagsTo(const Format& f, AdTier tier);
  static ads::BannerView* ViewOf(M& m, const Tier& t);
  static void Destroy(M& m, const Tier& t);
  static void TakeEntryBack(M& m, const Format& f, const Tier& t);
  // Runs a show; an exception it throws is logged after `prefix` ("Small Banner Error: ").
  template <class Show>
  static void Guarded(const char* prefix, Show&& show);
  static void LogError(const char* prefix, const std::string& what);
};

template <class Show>
void BannerWaterfall::Guarded(const char* prefix, Show&& show) {
  try {
    show();
  } catch (const std::exception& e) {
    LogError(prefix, e.what());
  } catch (...) {
    LogError(prefix, "unknown exception");
  }
}
