#include "ads/InterstitialWaterfall.h"

#include <utility>

#include "game/Constantss.h"
#include "sdk/Device.h"

using W = InterstitialWaterfall;

using ad_steps::HandOff;

std::optional<InterstitialTier> W::Flagged(const Format& f) { return ad_steps::Flagged(f.tiers); }

std::optional<InterstitialTier> W::ReadyTier(const M& m, const Format& f) {
  const InterstitialTier tier = Flagged(f).value_or(kLow);
  if (!HeldAd(m, f.tiers[tier])) return std::nullopt;
  return tier;
}

int W::TierNumber(std::optional<InterstitialTier> tier) { return tier ? *tier + 1 : 0; }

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
  if (!m.isAdmobInitialized || !f.policyAllows()) return;
  const std::optional<InterstitialTier> tier = Flagged(f);
  if (!tier) return;
  const Tier& t = f.tiers[*tier];
  // Offline the ad still shows: it is already on the phone.
  Say(Device::reachable() ? t.showCall : f.offlineShow);
  ads::InterstitialAd* ad = HeldAd(m, t);
  if (!ad) return;
  Say(t.willDisplay);
  m.ForeGroundedAD = true;  // before Show: the pause it causes comes at once
  ad->Show();
  M::interShowCheck = true;
}

void W::Bind(M& m, const Format& f, InterstitialTier tier) {
  const auto& ad = m.*(f.tiers[tier].object);
  if (!ad) return;
  if (!m.FirstHandlersFor(ad)) return;  // asked again: it hears us already

  // No handler holds the object: it owns them, and the manager owns it.
  const Ref<M> self(&m);
  const Format* format = &f;
  ad->OnAdLoaded += [self, format, tier] { HandOff(self, [=](M& mm) { format->loaded(mm, *format, tier); }); };
  ad->OnAdFailedToLoad += [self, format, tier](const ads::LoadAdError& error) {
    // Taken along as text: the error belongs to the network's thread.
    HandOff(self, [=, failure = error.ToString()](M& mm) { format->failedToLoad(mm, *format, tier, failure); });
  };
  ad->OnAdOpening += [self, format, tier] { HandOff(self, [=](M& mm) { format->opening(mm, *format, tier); }); };
  ad->OnAdClosed += [self, format, tier] { HandOff(self, [=](M& mm) { format->closed(mm, *format, tier); }); };
}

// ---- The shared handler steps --------------------------------------------------------------

void W::Loaded(M& m, const Format& f, InterstitialTier tier) {
  const Tier& t = f.tiers[tier];
  if (!*t.flag) return;
  *f.status = AdLoadingStatus::Loaded;
  Say(t.loaded);
  TakeEntryBack(m, f, t);
  FlagsTo(f, tier);
}

void W::FailedToLoad(M&, const Format& f, InterstitialTier tier, const std::string& failure) {
  const Tier& t = f.tiers[tier];
  if (!*t.flag) return;
  *f.status = AdLoadingStatus::NoInventory;
  Say(t.failed, failure);
  // After Low the format starts over from High but asks nothing: it rests until a caller or a
  // close asks again.
  FlagsTo(f, tier == kLow ? kHigh : Next(tier));
  if (t.hook) t.hook->Invoke();
}

void W::Opening(M& m, const Format& f, InterstitialTier tier) {
  const Tier& t = f.tiers[tier];
  // Whatever the flags say, this ad is on screen now.
  *f.status = AdLoadingStatus::NotLoaded;
  Constantss::isAdPlaying = true;
  // The Low opening is seen whatever the flags say: a Low ad on screen always counts.
  if (tier != kLow && !*t.flag) return;
  Say(t.displayed);
  TakeEntryBack(m, f, t);
}

void W::Closed(M& m, const Format& f, InterstitialTier tier) {
  if (!SettleClose(m, f, tier)) return;
  Log(f.tiers[tier].closed);
  (m.*f.load)();
}

bool W::SettleClose(M& m, const Format& f, InterstitialTier tier) {
  const Tier& t = f.tiers[tier];
  // Whatever the flags say, the ad is off the screen.
  Report(t.closed);
  Constantss::isAdPlaying = false;
  *f.status = AdLoadingStatus::NotLoaded;
  if (!*t.flag) return false;
  Recreate(m, t);
  TakeEntryBack(m, f, t);
  FlagsTo(f, kHigh);
  return true;
}

// ---- Small steps ---------------------------------------------------------------------------

void W::FlagsTo(const Format& f, InterstitialTier tier) { ad_steps::FlagsTo(f.tiers, tier); }

ads::InterstitialAd* W::HeldAd(const M& m, const Tier& t) {
  const auto& ad = m.*(t.object);
  return ad && ad->IsLoaded() ? ad.get() : nullptr;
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
