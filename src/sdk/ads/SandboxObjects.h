#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/RandomStream.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/SandboxTypes.h"

// Internal to sdk/ads: the sandbox network's ad objects. Each is a thin shell over the network's
// shared state (SandboxCore): its calls go to the core, and the core raises its events through
// Fire on the delivery thread. Closes, dismissals and rewards go through the interface's raise
// helpers (AdSdk.h), which let one of each through per Show: the sandbox's repeated events
// (a fault it injects) stop there, as a real network's would.

namespace ads {

class SandboxCore;

// What an event hands to the object's handlers.
struct EventPayload {
  LoadAdError loadError;
  AdError error;
  AdValue value;
  Reward reward;
  std::function<void(const Reward&)> onReward;  // a rewarded interstitial's show callback
};

// What the network holds of one object; guarded by the core's mutex.
struct ObjectState {
  bool destroyed = false;
  bool lateEvents = false;  // destroyed, yet its answers and events still come (a fault)
  bool loaded = false;      // full-screen: holds an ad not shown yet
  double loadedAt = 0;      // for the expiry
  // Banners.
  bool hasAd = false;  // delivered an ad once: from then on it reloads itself
  bool wantShown = false;
  AdSize size;
  AdPosition position = AdPosition::Top;
  // A new LoadAd or Destroy ends the reload cycle of the load before; a reload carries the
  // generation it belongs to and does nothing once it is stale.
  std::uint64_t loadGeneration = 0;
  // A banner's reloads happen on the delivery thread, where the network's stream must not be
  // drawn; they draw here instead, from a seed drawn by the LoadAd that started them.
  RandomStream reloadDraws;
  // Rewarded interstitials: what Show was given, run when the reward event is raised.
  std::function<void(const Reward&)> onReward;
};

class SandboxObject : public std::enable_shared_from_this<SandboxObject> {
 public:
  SandboxObject(std::shared_ptr<SandboxCore> core, AdKind kind, std::string unit);
  virtual ~SandboxObject() = default;
  SandboxObject(const SandboxObject&) = delete;
  SandboxObject& operator=(const SandboxObject&) = delete;

  AdKind kind() const { return kind_; }
  const std::string& unitName() const { return unit_; }
  // Whether this kind of object has the event at all (a banner has no reward).
  bool Raises(AdEvent event) const;
  // Runs the event's handlers. On the delivery thread, with no lock held.
  virtual void Fire(AdEvent event, const EventPayload& payload) = 0;

  ObjectState state;  // guarded by the core's mutex

 protected:
  const std::shared_ptr<SandboxCore> core_;

 private:
  const AdKind kind_;
  const std::string unit_;
};

// Made for the ad layer and registered with the core.
std::shared_ptr<InterstitialAd> NewInterstitial(const std::shared_ptr<SandboxCore>& core,
                                                const std::string& unit);
std::shared_ptr<RewardedAd> NewRewarded(const std::shared_ptr<SandboxCore>& core,
                                        const std::string& unit);
std::shared_ptr<BannerView> NewBanner(const std::shared_ptr<SandboxCore>& core,
                                      const std::string& unit, AdSize size, AdPosition position);
// Made when a load by unit fills, registered as loaded.
std::shared_ptr<RewardedInterstitialAd> NewRewardedInterstitial(
    const std::shared_ptr<SandboxCore>& core, const std::string& unit);
std::shared_ptr<AppOpenAd> NewAppOpen(const std::shared_ptr<SandboxCore>& core,
                                      const std::string& unit);

}  // namespace ads
