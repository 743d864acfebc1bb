#include "ads/InterstitialWaterfall.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "ads/AdmobGA_Helper.h"
#include "engine/log/Logging.h"
#include "game/Constantss.h"
#include "sdk/Device.h"

using W = InterstitialWaterfall;

namespace {

// A handler's whole work: hand the step to the main thread, where the manager may be gone.
void HandOff(const Ref<AdmobAdsManager>& self, std::function<void(AdmobAdsManager&)> step) {
  ads::MainThreadExecutor::ExecuteInUpdate([self, step = std::move(step)] {
    if (AdmobAdsManager* m = self.get()) step(*m);
  });
}

}  // namespace

std::optional<InterstitialTier> W::Flagged(const Format& f) {
  for (InterstitialTier tier : {kHigh, kMedium, kLow})
    if (*f.tiers[tier].flag) return tier;
  return std::nullopt;
}

bool W::Ready(const M& m, const Format& f) {
  const InterstitialTier tier = Flagged(f).value_or(kLow);
  const auto& ad = m.*(f.tiers[tier].object);
  const bool loaded = ad && ad->IsLoaded();
  if (f.loadedTier) *f.loadedTier = loaded ? tier + 1 : 0;
  return loaded;
}

void W::Request(M& m, const Format& f, bool ready) {
  if (!m.isAdmobInitialized || ready || *f.status == AdLoadingStatus::Loading) return;
  if (!f.policyAllows() || !Device::reachable()) return;
  const std::optional<InterstitialTier> tier = Flagged(f);
  if (!tier) return;
  const Tier& t = f.tiers[*tier];
  Say(t.load);
  if (t.hook) t.hook->Add(m.LoadEntry(f.loadOperation, f.load));
  (m.*t.bind)();
  const auto& ad = m.*(t.object);
  if (!ad) return;  // made once the network is ready; nothing to load before
  ad->LoadAd(ads::AdRequest{});
  *f.status = AdLoadingStatus::Loading;
}

void W::Show(M& m, const Format& f) {
  if (!f.plainShow && !(m.isAdmobInitialized && f.policyAllows())) return;
  const std::optional<InterstitialTier> tier = Flagged(f);
  if (!tier) return;
  const Tier& t = f.tiers[*tier];
  // Offline the ad still shows: it is already on the phone.
  if (f.offlineShow && !Device::reachable())
    Say(*f.offlineShow);
  else
    Say(t.showCall);
  const auto& ad = m.*(t.object);
  if (!ad || !ad->IsLoaded()) return;
  Say(t.willDisplay);
  if (!f.plainShow) m.ForeGroundedAD = true;  // before Show: the pause it causes comes at once
  ad->Show();
  if (!f.plainShow) M::interShowCheck = true;
}

void W::Bind(M& m, const Format& f, InterstitialTier tier) {
  const auto& ad = m.*(f.tiers[tier].object);
  if (!ad) return;
  auto& bound = m.withHandlers_;
  std::erase_if(bound, [](const std::weak_ptr<ads::InterstitialAd>& w) { return w.expired(); });
  const auto same = [&ad](const std::weak_ptr<ads::InterstitialAd>& w) {
    return !w.owner_before(ad) && !ad.owner_before(w);
  };
  if (std::any_of(bound.begin(), bound.end(), same)) return;  // asked again: it hears us already
  bound.push_back(ad);

  // No handler holds the object: it owns them, and the manager owns it.
  const Ref<M> self(&m);
  const Format* format = &f;
  ad->OnAdLoaded += [self, format, tier] { HandOff(self, [=](M& mm) { Loaded(mm, *format, tier); }); };
  ad->OnAdFailedToLoad += [self, format, tier](const ads::LoadAdError& error) {
    // Taken along as text: the error belongs to the network's thread.
    HandOff(self, [=, failure = error.ToString()](M& mm) { FailedToLoad(mm, *format, tier, failure); });
  };
  ad->OnAdOpening += [self, format, tier] { HandOff(self, [=](M& mm) { Opening(mm, *format, tier); }); };
  ad->OnAdClosed += [self, format, tier] { HandOff(self, [=](M& mm) { Closed(mm, *format, tier); }); };
}

void W::FlagsTo(const Format& f, InterstitialTier tier) {
  for (InterstitialTier t : {kHigh, kMedium, kLow}) *f.tiers[t].flag = t == tier;
}

// ---- The handler steps ---------------------------------------------------------------------

void W::Loaded(M& m, const Format& f, InterstitialTier tier) {
  const Tier& t = f.tiers[tier];
  if (t.tests.loaded && !*t.flag) return;
  *f.status = AdLoadingStatus::Loaded;
  Say(t.loaded);
  TakeEntryBack(m, f, t);
  if (f.loadedMovesFlags) FlagsTo(f, tier);
}

void W::FailedToLoad(M&, const Format& f, InterstitialTier tier, const std::string& failure) {
  const Tier& t = f.tiers[tier];
  if (t.tests.failed && !*t.flag) return;
  *f.status = AdLoadingStatus::NoInventory;
  Say(t.failed, f.appendsFailureText ? failure : "");
  if (t.afterFailure) FlagsTo(f, *t.afterFailure);
  // After Low nothing more is asked: the format rests until a caller or a close asks again.
  if (t.hook) t.hook->Invoke();
}

void W::Opening(M& m, const Format& f, InterstitialTier tier) {
  const Tier& t = f.tiers[tier];
  const bool late = t.tests.opening && !*t.flag;
  if (late && f.openingFlagTestCoversAll) return;
  // Whatever the flags say, this ad is on screen now.
  *f.status = AdLoadingStatus::NotLoaded;
  Constantss::isAdPlaying = true;
  if (late) return;
  Say(t.displayed);
  if (f.openingTakesEntryBack) TakeEntryBack(m, f, t);
}

void W::Closed(M& m, const Format& f, InterstitialTier tier) {
  const Tier& t = f.tiers[tier];
  // Whatever the flags say, the ad is off the screen.
  Say({nullptr, t.closed.event});
  Constantss::isAdPlaying = false;
  *f.status = AdLoadingStatus::NotLoaded;
  if (!f.closedLogTestsFlag) Say({t.closed.log, std::nullopt});
  if (t.tests.closed && !*t.flag) return;
  // A shown interstitial object is spent: the tier gets a fresh one for the same unit.
  Recreate(m, t);
  if (f.closeBindsNewObject) (m.*t.bind)();
  TakeEntryBack(m, f, t);
  if (f.closeResetsFlags) FlagsTo(f, kHigh);
  if (f.closeReloads && t.reloadsBeforeClosedLog) (m.*f.load)();
  if (f.closedLogTestsFlag) Say({t.closed.log, std::nullopt});
  if (f.closeReloads && !t.reloadsBeforeClosedLog) (m.*f.load)();
}

// ---- Helpers -------------------------------------------------------------------------------

void W::Say(const Says& says, const std::string& appended) {
  if (says.log) Logging::Log(says.log + appended);
  if (says.event) AdmobGA_Helper::GA_Log(*says.event);
}

void W::TakeEntryBack(M& m, const Format& f, const Tier& t) {
  if (t.hook) t.hook->Remove(&m, f.loadOperation);
}

void W::Recreate(M& m, const Tier& t) {
  auto& ad = m.*(t.object);
  if (ad) ad->Destroy();
  ads::AdNetwork* network = ads::Network();
  ad = network ? network->CreateInterstitial(m.ADMOB_ID->*(t.unit)) : nullptr;
}
