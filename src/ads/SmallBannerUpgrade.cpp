// The small banner's upgrade check, which a mission placement calls from time to time. While a
// lower tier's banner is current it asks the better units again in the background: from Medium
// the High unit, from Low the High unit and, when that fails, the Medium unit at once. The
// request leaves the tier flags alone, so the delivered banner stays the one shown until the
// better one arrives; it is neither hidden nor destroyed. When no tier has ever delivered, the
// check destroys every view and starts the waterfall again.
//
// Its requests make a fresh view of the tier (destroying the one before) that hears only its
// loaded and failed events: CheckSM_HandleOnAdLoaded and CheckSM_HandleOnAdFailedToLoad for
// High, the same ending in 2 for Medium. Those steps test the check's own flags
// (Check_SM_High_Ecpm, Check_SM_Medium_Ecpm), not the tier flags, and report nothing.
#include "ads/BannerWaterfall.h"
#include "ads/VRK_AdIDs.h"
#include "engine/log/Logging.h"

namespace {

using BW = BannerWaterfall;
using M = AdmobAdsManager;

constexpr const char* kCheck = "CheckAndLoadSmallBanner";

void CheckFlagsTo(AdTier tier) {
  M::Check_SM_High_Ecpm = tier == kHigh;
  M::Check_SM_Medium_Ecpm = tier == kMedium;
  M::Check_SM_LowEcpm = false;  // the check never asks Low
}

bool AnyDelivered() { return M::SM_High_Ecpm_Loaded || M::SM_Medium_Ecpm_Loaded || M::SM_LowEcpm_Loaded; }

void TakeCheckEntryBack(M& m) { M::SM_MediumECPM.Remove(&m, kCheck); }

void UpgradeLoaded(M& m, const BW::Format& f, AdTier) {
  if (!M::Check_SM_High_Ecpm) return;
  *f.status = AdLoadingStatus::Loaded;
  Logging::Log("New smallBanner:Loaded_H_Ecpm");
  CheckFlagsTo(kHigh);
  BW::FlagsTo(f, kHigh);
  TakeCheckEntryBack(m);
  M::isSmallBannerLoaded = true;
  if (M::SM_Medium_Ecpm_Loaded || M::SM_LowEcpm_Loaded)
    M::SM_High_Ecpm_Loaded = true, M::SM_Medium_Ecpm_Loaded = M::SM_LowEcpm_Loaded = false;
}

// The banner on hand stays current. From Low the check asks again at once, now the Medium unit.
void UpgradeFailed(M& m, const BW::Format& f, AdTier, const std::string&) {
  if (!M::Check_SM_High_Ecpm) return;
  Logging::Log("ReRequested  smallBanner:NoInventory_H_Ecpm");
  CheckFlagsTo(kMedium);
  if (M::SM_High_Ecpm_Loaded) {
    *f.status = AdLoadingStatus::Loaded;
    TakeCheckEntryBack(m);
    CheckFlagsTo(kHigh);
  } else if (M::SM_Medium_Ecpm_Loaded) {
    *f.status = AdLoadingStatus::Loaded;
    TakeCheckEntryBack(m);
  }
  if (M::SM_LowEcpm_Loaded) {
    *f.status = AdLoadingStatus::Loaded;
    M::SM_MediumECPM.Invoke();
  }
}

void UpgradeLoaded2(M& m, const BW::Format& f, AdTier) {
  if (!M::Check_SM_Medium_Ecpm) return;
  *f.status = AdLoadingStatus::Loaded;
  Logging::Log("CC  smallBanner:Loaded_M_Ecpm");
  M::isSmallBannerLoaded = true;
  TakeCheckEntryBack(m);
  BW::FlagsTo(f, kMedium);
  CheckFlagsTo(kHigh);
  if (M::SM_LowEcpm_Loaded) M::SM_Medium_Ecpm_Loaded = true, M::SM_LowEcpm_Loaded = false;
}

// Its last line is written also when the Medium check was no longer on.
void UpgradeFailed2(M& m, const BW::Format& f, AdTier, const std::string&) {
  if (M::Check_SM_Medium_Ecpm) {
    Logging::Log("CC   smallBanner:NoInventory_M_Ecpm :: ");
    CheckFlagsTo(kHigh);
    TakeCheckEntryBack(m);
    *f.status = AnyDelivered() ? AdLoadingStatus::Loaded : AdLoadingStatus::NoInventory;
  }
  Logging::Log("smallBanner:_M_Ecpm_Failed _to_load");
}

constexpr BW::Handlers kUpgradeHigh{.loaded = UpgradeLoaded, .failedToLoad = UpgradeFailed};
constexpr BW::Handlers kUpgradeMedium{.loaded = UpgradeLoaded2, .failedToLoad = UpgradeFailed2};

// A fresh view of the tier, hearing the upgrade's steps; the tier flags stay as they are.
void UpgradeRequest(M& m, AdTier tier) {
  const BW::Format& f = BW::SmallBanner();
  BW::Destroy(m, f.tiers[tier]);
  BW::RequestView(m, f, tier, tier == kHigh ? &M::CheckBindSMEvents : &M::CheckBindSMEvents2);
}

// Nothing ever arrived: every view goes and the waterfall starts again at High.
void Resend(M& m) {
  const BW::Format& f = BW::SmallBanner();
  Logging::Log("Error Banner is not Loaded,, resending all banner request");
  BW::FlagsTo(f, kHigh);
  M::Check_SM_High_Ecpm = true;
  M::Check_SM_Medium_Ecpm = false;
  const char* const before[3] = {nullptr, "GG >> Admob:smallBanner:Destroy Medium", "GG >> Admob:smallBanner:Destroy Low"};
  for (AdTier tier : {kHigh, kMedium, kLow}) {
    if (!BW::ViewOf(m, f.tiers[tier])) continue;
    if (before[tier]) Logging::Log(before[tier]);
    BW::Destroy(m, f.tiers[tier]);
  }
  M::SM_MediumECPM.Clear();
  M::SmallBannerMediumECPM.Clear();
  M::SmallBannerLowEcpm.Clear();
  m.LoadSmallBanner();
}

}  // namespace

// No network test here: an upgrade request asks even while offline.
void AdmobAdsManager::CheckAndLoadSmallBanner() {
  const bool loading = smallBannerStatus == AdLoadingStatus::Loading;
  if (SM_High_Ecpm_Loaded || loading || !isAdmobInitialized || !VRK_AdIDs::IfUseSmallBanner) {
    if (SM_High_Ecpm_Loaded) Logging::Log("SmallBanner Already at H_Ecpm");
    if (loading) Logging::Log("SmallBanner Already  Loading");
    return;
  }
  if (SM_Medium_Ecpm_Loaded) {
    Logging::Log("SM at Mediem_Ecpm__Now Sending Request to H_Ecpm");
    if (!Check_SM_High_Ecpm && !Check_SM_Medium_Ecpm) return;
    Logging::Log("CC  LoadRequest_H_Ecpm");
    UpgradeRequest(*this, kHigh);
  } else if (SM_LowEcpm_Loaded) {
    Logging::Log("SM at Low_Ecpm__Now Sending Request to H_Ecpm");
    if (Check_SM_High_Ecpm) {
      Logging::Log("CC   LoadRequest_H_Ecpm");
      // Its failure runs the check again, which then asks the Medium unit.
      SM_MediumECPM.Add(LoadEntry(kCheck, &AdmobAdsManager::CheckAndLoadSmallBanner));
      UpgradeRequest(*this, kHigh);
    } else if (Check_SM_Medium_Ecpm) {
      Logging::Log("CC   LoadRequest_M_Ecpm");
      UpgradeRequest(*this, kMedium);
    }
  } else {
    Resend(*this);
  }
}

void AdmobAdsManager::CheckBindSMEvents() { BW::Bind(*this, BW::SmallBanner(), kHigh, kUpgradeHigh); }
void AdmobAdsManager::CheckBindSMEvents2() { BW::Bind(*this, BW::SmallBanner(), kMedium, kUpgradeMedium); }
