#include "ads/BannerWaterfall.h"

#include "engine/log/Logging.h"

using BW = BannerWaterfall;
using ad_steps::HandOff;

std::optional<AdTier> BW::Flagged(const Format& f) { return ad_steps::Flagged(f.tiers); }

void BW::Announce(M& m, const Format& f, AdTier tier) {
  const Tier& t = f.tiers[tier];
  ad_steps::Log(t.load);
  if (t.hook) t.hook->Add(m.LoadEntry(f.loadOperation, f.load));
  ad_steps::Report(t.load);
}

void BW::RequestView(M& m, const Format& f, AdTier tier, void (M::*bind)()) {
  ads::AdNetwork* network = ads::Network();
  if (!network) return;
  const Tier& t = f.tiers[tier];
  auto& view = m.*(t.view);
  view = network->CreateBanner(m.ADMOB_ID->*(t.unit), f.size(), f.position);
  (m.*(bind ? bind : t.bind))();
  view->LoadAd(ads::AdRequest{});
  *f.status = AdLoadingStatus::Loading;
  view->Hide();
}

void BW::Bind(M& m, const Format& f, AdTier tier, const Handlers& h) {
  ads::BannerView* view = ViewOf(m, f.tiers[tier]);
  if (!view) return;
  // The view owns the handlers and the manager owns the view, so no handler holds either.
  const Ref<M> self(&m);
  const Format* format = &f;
  if (const Step step = h.loaded)
    view->OnAdLoaded += [=] { HandOff(self, [=](M& mm) { step(mm, *format, tier); }); };
  if (const FailureStep step = h.failedToLoad)
    view->OnAdFailedToLoad += [=](const ads::LoadAdError& error) {
      // Taken along as text: the error belongs to the network's thread.
      HandOff(self, [=, failure = error.ToString()](M& mm) { step(mm, *format, tier, failure); });
    };
  if (const Step step = h.opening)
    view->OnAdOpening += [=] { HandOff(self, [=](M& mm) { step(mm, *format, tier); }); };
  if (const Step step = h.closed)
    view->OnAdClosed += [=] { HandOff(self, [=](M& mm) { step(mm, *format, tier); }); };
  if (const Step step = h.paid)
    view->OnPaidEvent += [=](const ads::AdValue&) { HandOff(self, [=](M& mm) { step(mm, *format, tier); }); };
}

void BW::HideAll(M& m, const Format& f) {
  for (const Tier& t : f.tiers) {
    ads::BannerView* view = ViewOf(m, t);
    if (!view) continue;
    ad_steps::Log(f.hide);
    view->Hide();
  }
}

void BW::RequestAfresh(M& m, const Format& f) {
  const std::optional<AdTier> tier = Flagged(f);
  if (!tier) return;
  Announce(m, f, *tier);
  Destroy(m, f.tiers[*tier]);
  RequestView(m, f, *tier);
}

void BW::ShowCurrent(M& m, const Format& f, ads::AdPosition position, void (*noLowView)(M& m)) {
  const std::optional<AdTier> tier = Flagged(f);
  if (!tier) return;
  const Tier& t = f.tiers[*tier];
  ad_steps::Say(t.showCall);
  ads::BannerView* view = ViewOf(m, t);
  if (!view) {
    if (*tier == kLow) noLowView(m);
    return;
  }
  ad_steps::Log(t.willDisplay);
  view->Hide();
  view->Show();
  view->SetPosition(position);
}

// ---- The shared handler steps --------------------------------------------------------------

void BW::Loaded(M& m, const Format& f, AdTier tier) {
  const Tier& t = f.tiers[tier];
  if (!*t.flag) return;
  *f.status = AdLoadingStatus::Loaded;
  ad_steps::Say(t.loaded);
  TakeEntryBack(m, f, t);
  f.ready(m) = true;
  FlagsTo(f, tier);
}

void BW::FailedToLoad(M& m, const Format& f, AdTier tier, const std::string& failure) {
  const Tier& t = f.tiers[tier];
  if (!*t.flag) return;
  *f.status = f.failureStatus;
  ad_steps::Say(t.failed, failure);
  f.ready(m) = false;
  // After Low the format starts over from High but asks nothing: it rests until a caller asks.
  FlagsTo(f, tier == kLow ? kHigh : ad_steps::Next(tier));
  // The hook entries of a delivered tier came off on delivery, so a failed reload asks nothing.
  if (t.hook) t.hook->Invoke();
}

namespace {

// An opening, a close or a paid event of the tier's view: its line and report, and the entry back.
void Seen(AdmobAdsManager& m, const BW::Format& f, AdTier tier, Says BW::Tier::*says) {
  const BW::Tier& t = f.tiers[tier];
  if (!*t.flag) return;
  ad_steps::Say(t.*says);
  BW::TakeEntryBack(m, f, t);
}

}  // namespace

void BW::Opening(M& m, const Format& f, AdTier tier) { Seen(m, f, tier, &Tier::displayed); }
void BW::Closed(M& m, const Format& f, AdTier tier) { Seen(m, f, tier, &Tier::closed); }
void BW::Paid(M& m, const Format& f, AdTier tier) { Seen(m, f, tier, &Tier::paid); }

// ---- Small steps ---------------------------------------------------------------------------

void BW::FlagsTo(const Format& f, AdTier tier) { ad_steps::FlagsTo(f.tiers, tier); }

ads::BannerView* BW::ViewOf(M& m, const Tier& t) { return (m.*(t.view)).get(); }

void BW::Destroy(M& m, const Tier& t) {
  auto& view = m.*(t.view);
  if (!view) return;
  view->Destroy();
  view.reset();
}

void BW::TakeEntryBack(M& m, const Format& f, const Tier& t) {
  if (t.hook) t.hook->Remove(&m, f.loadOperation);
}

void BW::LogError(const char* prefix, const std::string& what) { Logging::Log(prefix + what); }
