/*
 * Implements the ad objects as adapters between the SDK interfaces and the core. Calls from the
 * game go down to the core with the object itself as argument, and events come back up through
 * Fire, which turns an AdEvent into the matching handler of the interface. The New functions build
 * an object under a shared pointer and make it known to the core before handing it out. A table
 * records which events each kind has; it and the switches in the Fire overrides describe the same
 * sets and have to change together.
 */
#include "sdk/ads/SandboxObjects.h"

#include <initializer_list>
#include <type_traits>
#include <utility>

#include "sdk/ads/SandboxCore.h"

namespace ads {

namespace {

// Builds a bit set in which an event's enumerator value is its bit number: an event of value 3
// contributes 1 << 3 = 8. This holds as long as the values stay below the number of bits in
// unsigned.
constexpr unsigned Events(std::initializer_list<AdEvent> events) {
  unsigned bits = 0;
  for (AdEvent e : events) bits |= 1u << static_cast<unsigned>(e);
  return bits;
}

// The events each kind of object declares, as the SDK interface has them.
struct KindEvents {
  AdKind kind;
  // Built by Events and tested by SandboxObject::Raises, which must agree on the bit numbering.
  unsigned events;
};
// clang-format off
constexpr KindEvents kKindEvents[] = {
    {AdKind::Interstitial, Events({AdEvent::Loaded, AdEvent::FailedToLoad, AdEvent::Opening,
                                   AdEvent::Closed, AdEvent::FailedToShow, AdEvent::Paid})},
    {AdKind::Rewarded,
     Events({AdEvent::Loaded, AdEvent::FailedToLoad, AdEvent::Opening, AdEvent::Closed,
             AdEvent::FailedToShow, AdEvent::Reward, AdEvent::Paid})},
    {AdKind::Banner, Events({AdEvent::Loaded, AdEvent::FailedToLoad, AdEvent::Opening,
                             AdEvent::Closed, AdEvent::Paid})},
    {AdKind::RewardedInterstitial,
     Events({AdEvent::Presented, AdEvent::FailedToShow, AdEvent::Dismissed, AdEvent::Impression,
             AdEvent::Paid, AdEvent::Reward})},
    {AdKind::AppOpen, Events({AdEvent::Presented, AdEvent::FailedToShow, AdEvent::Dismissed,
                              AdEvent::Impression, AdEvent::Paid})},
};
// clang-format on

// Interstitials and rewarded videos share everything but the reward event.
template <class Interface>
class SandboxFullScreenAd final : public Interface, public SandboxObject {
  // Picks the kind and, in Fire, whether the reward branch is compiled at all.
  static constexpr bool kRewarded = std::is_same_v<Interface, RewardedAd>;

 public:
  SandboxFullScreenAd(std::shared_ptr<SandboxCore> core, const std::string& unit)
      : SandboxObject(std::move(core), kRewarded ? AdKind::Rewarded : AdKind::Interstitial, unit) {}

  const std::string& unit() const override { return unitName(); }
  // The request keeps this shared pointer until it is resolved, so an ad with a load under way
  // stays alive even if the game lets go of it. shared_from_this needs an object owned by a shared
  // pointer, which is why these are made through the New functions. The AdRequest's contents play
  // no part.
  void LoadAd(const AdRequest&) override { core_->Load(shared_from_this()); }
  bool IsLoaded() const override { return core_->IsLoaded(*this); }
  void Destroy() override { core_->Destroy(shared_from_this()); }

  void Fire(AdEvent event, const EventPayload& p) override {
    // clang-format off
    switch (event) {
      case AdEvent::Loaded: this->OnAdLoaded.Raise(); break;
      case AdEvent::FailedToLoad: this->OnAdFailedToLoad.Raise(p.loadError); break;
      case AdEvent::Opening: this->OnAdOpening.Raise(); break;
      case AdEvent::Closed: this->RaiseClosed(); break;
      case AdEvent::FailedToShow: this->OnAdFailedToShow.Raise(p.error); break;
      case AdEvent::Paid: this->OnPaidEvent.Raise(p.value); break;
      case AdEvent::Reward:
        // For an interstitial this branch is discarded at compile time, so InterstitialAd needs no
        // RaiseEarnedReward. The `this->` is required because the base class depends on the
        // template parameter.
        if constexpr (kRewarded) this->RaiseEarnedReward(p.reward);
        break;
      default: break;
    }
    // clang-format on
  }

 private:
  // No callback goes along: a rewarded ad reports its reward through its event alone.
  void ShowAd() override { core_->Show(shared_from_this(), nullptr); }
};

// Unlike the full-screen ads it has no ShowAd: showing and hiding only switch a state in the core,
// and can be called before an ad has arrived, since ObjectState keeps the wish (wantShown) apart
// from the ad (hasAd).
class SandboxBanner final : public BannerView, public SandboxObject {
 public:
  SandboxBanner(std::shared_ptr<SandboxCore> core, const std::string& unit)
      : SandboxObject(std::move(core), AdKind::Banner, unit) {}

  const std::string& unit() const override { return unitName(); }
  void LoadAd(const AdRequest&) override { core_->Load(shared_from_this()); }
  void Show() override { core_->SetBannerShown(*this, true); }
  void Hide() override { core_->SetBannerShown(*this, false); }
  void SetPosition(AdPosition position) override { core_->SetBannerPosition(*this, position); }
  void Destroy() override { core_->Destroy(shared_from_this()); }

  void Fire(AdEvent event, const EventPayload& p) override {
    // clang-format off
    switch (event) {
      case AdEvent::Loaded: OnAdLoaded.Raise(); break;
      case AdEvent::FailedToLoad: OnAdFailedToLoad.Raise(p.loadError); break;
      case AdEvent::Opening: OnAdOpening.Raise(); break;
      case AdEvent::Closed: OnAdClosed.Raise(); break;
      case AdEvent::Paid: OnPaidEvent.Raise(p.value); break;
      // Events a banner does not have, such as a reward or a failure to show, end here without
      // effect.
      default: break;
    }
    // clang-format on
  }
};

// Rewarded interstitials and app-open ads: delivered by a load by unit, already loaded.
template <class Interface>
class SandboxDeliveredAd : public Interface, public SandboxObject {
  // Tells the two interfaces apart, for the kind and for the reward branch in Fire.
  static constexpr bool kRewarded = std::is_same_v<Interface, RewardedInterstitialAd>;

 public:
  SandboxDeliveredAd(std::shared_ptr<SandboxCore> core, const std::string& unit)
      : SandboxObject(std::move(core), kRewarded ? AdKind::RewardedInterstitial : AdKind::AppOpen,
                      unit) {}

  const std::string& unit() const override { return unitName(); }
  void Destroy() override { core_->Destroy(shared_from_this()); }

  void Fire(AdEvent event, const EventPayload& p) override {
    // clang-format off
    switch (event) {
      case AdEvent::Presented: this->OnAdDidPresentFullScreenContent.Raise(); break;
      case AdEvent::FailedToShow: this->OnAdFailedToPresentFullScreenContent.Raise(p.error); break;
      case AdEvent::Dismissed: this->RaiseDismissed(); break;
      case AdEvent::Impression: this->OnAdDidRecordImpression.Raise(); break;
      case AdEvent::Paid: this->OnPaidEvent.Raise(p.value); break;
      case AdEvent::Reward:
        // The callback given to Show travels in the payload next to the reward, so the helper has
        // both at hand when it runs.
        if constexpr (kRewarded) this->RaiseEarnedReward(p.onReward, p.reward);
        break;
      default: break;
    }
    // clang-format on
  }
};

// A class of its own, as is SandboxAppOpen, because the ShowAd to override differs: this one takes
// a reward callback and the app-open one takes nothing.
class SandboxRewardedInterstitial final : public SandboxDeliveredAd<RewardedInterstitialAd> {
 public:
  using SandboxDeliveredAd::SandboxDeliveredAd;

 private:
  void ShowAd(std::function<void(const Reward&)> onReward) override {
    core_->Show(shared_from_this(), std::move(onReward));
  }
};

class SandboxAppOpen final : public SandboxDeliveredAd<AppOpenAd> {
 public:
  using SandboxDeliveredAd::SandboxDeliveredAd;

 private:
  void ShowAd() override { core_->Show(shared_from_this(), nullptr); }
};

}  // namespace

SandboxObject::SandboxObject(std::shared_ptr<SandboxCore> core, AdKind kind, std::string unit)
    : core_(std::move(core)), kind_(kind), unit_(std::move(unit)) {}

// Shifts the event's bit down to position 0 and masks off the rest. For a banner and
// AdEvent::Reward the bit is clear, so the answer is false; a kind without a row in the table has
// no events either.
bool SandboxObject::Raises(AdEvent event) const {
  for (const KindEvents& k : kKindEvents)
    if (k.kind == kind_) return (k.events >> static_cast<unsigned>(event)) & 1u;
  return false;
}

std::shared_ptr<InterstitialAd> NewInterstitial(const std::shared_ptr<SandboxCore>& core,
                                                const std::string& unit) {
  // The object has two bases, the interface the game sees and the SandboxObject the core works
  // with. Pointers to either share one reference count.
  auto ad = std::make_shared<SandboxFullScreenAd<InterstitialAd>>(core, unit);
  core->Register(ad);
  return ad;
}

std::shared_ptr<RewardedAd> NewRewarded(const std::shared_ptr<SandboxCore>& core,
                                        const std::string& unit) {
  auto ad = std::make_shared<SandboxFullScreenAd<RewardedAd>>(core, unit);
  core->Register(ad);
  return ad;
}

std::shared_ptr<BannerView> NewBanner(const std::shared_ptr<SandboxCore>& core,
                                      const std::string& unit, AdSize size, AdPosition position) {
  auto banner = std::make_shared<SandboxBanner>(core, unit);
  banner->state.size = size;  // nobody else knows of it yet
  banner->state.position = position;
  // Comes after the writes to `state`: once registered, the object's state may be touched only
  // under the core's mutex, which is not held here.
  core->Register(banner);
  return banner;
}

std::shared_ptr<RewardedInterstitialAd> NewRewardedInterstitial(
    const std::shared_ptr<SandboxCore>& core, const std::string& unit) {
  auto ad = std::make_shared<SandboxRewardedInterstitial>(core, unit);
  // AdoptDelivered instead of Register, because this ad never gets a LoadAd that could mark it as
  // loaded. It runs from the answer to a load by unit, with the core's mutex released.
  core->AdoptDelivered(ad);
  return ad;
}

std::shared_ptr<AppOpenAd> NewAppOpen(const std::shared_ptr<SandboxCore>& core,
                                      const std::string& unit) {
  auto ad = std::make_shared<SandboxAppOpen>(core, unit);
  core->AdoptDelivered(ad);
  return ad;
}

}  // namespace ads
