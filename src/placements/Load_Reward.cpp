/*
 * Runs a timed ad break as three delayed steps queued together by OnEnable and ended by EndBreak,
 * which swaps the panels. ShowMRec and EndBreak share AD, which OnDisable clears.
 */
#include "placements/Load_Reward.h"

#include "ads/AdmobAdsManager.h"
#include "engine/core/FieldTable.h"
#include "sdk/Device.h"

namespace {
constexpr float kInterstitialAfter = 2;
constexpr float kMediumBannerAfter = 3;
}  // namespace

Load_Reward::Load_Reward() {
  // Invoke finds each step by this text, so the names here and in OnEnable must match.
  Expose("ShowInter", &Load_Reward::ShowInter);
  Expose("ShowMRec", &Load_Reward::ShowMRec);
  Expose("EndBreak", &Load_Reward::EndBreak);
}

void Load_Reward::OnEnable() {
  if (!Device::reachable()) {
    EndBreak();
    return;
  }
  if (auto* ads = Ask("LoadInterstitial")) ads->LoadInterstitial();
  Invoke("ShowInter", kInterstitialAfter);
  Invoke("ShowMRec", kMediumBannerAfter);
  // With the default tIme of 6, the steps run at 2, 3 and 6 s; EndBreak finds AD set only if tIme
  // is longer than kMediumBannerAfter.
  Invoke("EndBreak", tIme);
}

void Load_Reward::OnDisable() { AD = false; }

void Load_Reward::ShowInter() {
  if (auto* ads = Ask("ShowInterstitial")) ads->ShowInterstitial();
}

void Load_Reward::ShowMRec() {
  if (auto* ads = Ask("ShowMediumBanner(BottomLeft)")) ads->ShowMediumBanner(ads::AdPosition::BottomLeft);
  AD = true;
}

void Load_Reward::EndBreak() {
  // Tested before the panel is hidden, because disabling this break runs OnDisable, which clears
  // AD.
  if (AD)
    if (auto* ads = Ask("hideMediumBanner")) ads->hideMediumBanner();
  if (GameObject* panel = This_P.get()) panel->SetActive(false);
  if (GameObject* panel = Next_P.get()) panel->SetActive(true);
}

const FieldTable& Load_Reward::Fields() {
  using C = Load_Reward;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Settable("tIme", &C::tIme)
      .Field("This_P", &C::This_P)
      .Field("Next_P", &C::Next_P)
      .Field("AD", &C::AD);
  return table;
}
