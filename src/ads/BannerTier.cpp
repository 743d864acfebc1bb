/*
 * Sends one banner tier's request, its log, hook entry and report coming before the network is
 * needed.
 */
#include "ads/BannerTier.h"

#include "ads/AdmobGA_Helper.h"
#include "engine/log/Logging.h"

namespace banner_detail {

void RequestView(AdmobAdsManager& m, const Tier& tier, ads::AdSize size, ads::AdPosition position, AdLoadingStatus& status,
                 const NextTierHook::Entry& entry) {
  Logging::Log(tier.loadLog);
  if (tier.hookToAdd) tier.hookToAdd->Add(entry);
  if (tier.loadEvent) AdmobGA_Helper::GA_Log(*tier.loadEvent);
  // Without a network the status stays as it was, so a later call isn't stopped by a Loading
  // status.
  ads::AdNetwork* network = ads::Network();
  if (!network) return;
  auto& view = m.*(tier.view);
  view = network->CreateBanner(m.ADMOB_ID->*(tier.unit), size, position);
  view->LoadAd(ads::AdRequest{});
  status = AdLoadingStatus::Loading;
  view->Hide();
}

}  // namespace banner_detail
