#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ProcessStart.h"

// The ad SDK as the ad layer sees it: initialisation with the adapters' states, full-screen ad
// objects (interstitial and rewarded per ad unit; rewarded interstitial and app-open delivered by
// a load by unit), banner views, the AppLovin adapter's consent call and the main-thread executor.
// A network implements `AdNetwork`; the sandbox network (SandboxNetwork.h) is the one we ship on
// the desktop, a real SDK binding would be another. Nothing in src/ads knows which one it talks to.
//
// Threads: every event below may be raised on any thread (a real network answers on its own).
// Handlers must only hand their work to the main thread (`MainThreadExecutor`) and return.
// Calls into the SDK (load, show, destroy, ...) come from the main thread.

namespace ads {

// A multicast event: handlers added with `+=` run in the order added, each time it is raised.
// Raising takes a snapshot under the lock, so a handler may add or clear handlers.
template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;
  SdkEvent& operator+=(Handler h) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(h));
    return *this;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  std::size_t Count() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }
  void Raise(Args... args) const {
    std::vector<Handler> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = handlers_;
    }
    for (const Handler& h : snapshot) h(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

// An empty ad request; the game never sets targeting.
struct AdRequest {};

// Why a load or a show failed. `ToString` is the form the game writes to its log:
// "Code: 3, Domain: sandbox, Message: No fill." and, for a load, " Response info: ..." after it
// when the network gave one.
struct AdError {
  int code = 0;
  std::string domain = "sandbox";
  std::string message;
  std::string ToString() const;
};
struct LoadAdError : AdError {
  std::string responseInfo;  // the mediation's account of what was tried
  std::string ToString() const;
};

// A paid event: the value in micros of the currency, its ISO code and how exact it is.
struct AdValue {
  enum class Precision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
  std::int64_t valueMicros = 0;
  std::string currencyCode = "USD";
  Precision precision = Precision::Estimated;
};

struct Reward {
  std::string type = "coins";
  double amount = 1;
};

// Banner sizes and screen positions. Position codes are the SDK's: 0 top, 1 bottom, 2 top left,
// 3 top right, 4 bottom left, 5 bottom right, 6 centre.
struct AdSize {
  enum class Kind { Banner, MediumRectangle, AnchoredAdaptive, Smart };
  Kind kind = Kind::Banner;
  int width = 320, height = 50;  // density-independent pixels; adaptive: full width, its height
  static AdSize Banner() { return {Kind::Banner, 320, 50}; }
  static AdSize MediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
  static AdSize SmartBanner() { return {Kind::Smart, -1, 50}; }
  static AdSize AnchoredAdaptiveFullWidth() { return {Kind::AnchoredAdaptive, -1, 50}; }
};
enum class AdPosition : int { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// One earned reward and one close per Show of an ad object. Real networks now and then repeat
// either for a single view; the game pays for every reward it hears and reloads on every close,
// so a repeat would pay twice and load twice. The first of each since the last Show passes, a
// repeat is dropped with one log line. Show comes on the main thread and the events on the
// network's, hence the lock.
class OncePerShow {
 public:
  enum class Event { Reward, Close, Dismissal };
  void NewShow();
  // True the first time `event` comes since the last NewShow (or since the object was made);
  // otherwise logs "ads sdk: dropped a repeated <reward|close|dismissal> of unit <unit>".
  bool Pass(Event event, const std::string& unit);

 private:
  std::mutex mutex_;
  bool rewarded_ = false;
  bool closed_ = false;  // the close or the dismissal, whichever the kind has
};

// A full-screen ad made for one ad unit and loaded (again) with LoadAd: what interstitials and
// rewarded videos share. A network implements ShowAd and raises the close through RaiseClosed
// (a rewarded video's reward through RaiseEarnedReward), never OnAdClosed.Raise itself, so a
// repeat from the network does not reach the game whichever network it is.
class UnitFullScreenAd {
 public:
  virtual ~UnitFullScreenAd() = default;
  virtual const std::string& unit() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // A new view: it may close (and reward) once, whatever views of this object came before.
  void Show() {
    once_.NewShow();
    ShowAd();
  }
  virtual void Destroy() = 0;

  SdkEvent<> OnAdLoaded;
  SdkEvent<const LoadAdError&> OnAdFailedToLoad;
  SdkEvent<> OnAdOpening;
  SdkEvent<> OnAdClosed;
  SdkEvent<const AdError&> OnAdFailedToShow;
  SdkEvent<const AdValue&> OnPaidEvent;

 protected:
  virtual void ShowAd() = 0;
  // On any thread: a close the view already had is dropped.
  void RaiseClosed() {
    if (once_.Pass(OncePerShow::Event::Close, unit())) OnAdClosed.Raise();
  }
  bool PassOnce(OncePerShow::Event event) { return once_.Pass(event, unit()); }

 private:
  OncePerShow once_;
};

class InterstitialAd : public UnitFullScreenAd {};

// A rewarded video; its reward event says the player earned the reward.
class RewardedAd : public UnitFullScreenAd {
 public:
  SdkEvent<const Reward&> OnUserEarnedReward;

 protected:
  // On any thread: a reward the view already paid is dropped.
  void RaiseEarnedReward(const Reward& reward) {
    if (PassOnce(OncePerShow::Event::Reward)) OnUserEarnedReward.Raise(reward);
  }
};

// What rewarded interstitials and app-open ads share once delivered by their load. As with
// UnitFullScreenAd, a network implements ShowAd and raises the dismissal through RaiseDismissed
// (a rewarded interstitial's reward through RaiseEarnedReward), so each view of the object
// dismisses (and rewards) at most once.
class FullScreenContent {
 public:
  virtual ~FullScreenContent() = default;
  virtual const std::string& unit() const = 0;
  virtual void Destroy() = 0;

  SdkEvent<> OnAdDidPresentFullScreenContent;
  SdkEvent<const AdError&> OnAdFailedToPresentFullScreenContent;
  SdkEvent<> OnAdDidDismissFullScreenContent;
  SdkEvent<> OnAdDidRecordImpression;
  SdkEvent<const AdValue&> OnPaidEvent;

 protected:
  void NewShow() { once_.NewShow(); }
  // On any thread: a dismissal the view already had is dropped.
  void RaiseDismissed() {
    if (once_.Pass(OncePerShow::Event::Dismissal, unit())) OnAdDidDismissFullScreenContent.Raise();
  }
  bool PassOnce(OncePerShow::Event event) { return once_.Pass(event, unit()); }

 private:
  OncePerShow once_;
};

class RewardedInterstitialAd : public FullScreenContent {
 public:
  // `onReward` runs (on any thread) when the player has earned the reward, at most once for
  // this Show.
  void Show(std::function<void(const Reward&)> onReward) {
    NewShow();
    ShowAd(std::move(onReward));
  }

 protected:
  virtual void ShowAd(std::function<void(const Reward&)> onReward) = 0;
  // On any thread: runs the callback Show was given, unless this view already paid.
  void RaiseEarnedReward(const std::function<void(const Reward&)>& onReward, const Reward& reward) {
    if (PassOnce(OncePerShow::Event::Reward) && onReward) onReward(reward);
  }
};

class AppOpenAd : public FullScreenContent {
 public:
  void Show() {
    NewShow();
    ShowAd();
  }

 protected:
  virtual void ShowAd() = 0;
};

// A banner view for one unit, size and position; created hidden until loaded and shown. A view
// that delivered an ad reloads itself on the network's refresh period.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual const std::string& unit() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(AdPosition position) = 0;
  virtual void Destroy() = 0;

  SdkEvent<> OnAdLoaded;
  SdkEvent<const LoadAdError&> OnAdFailedToLoad;
  SdkEvent<> OnAdOpening;
  SdkEvent<> OnAdClosed;
  SdkEvent<const AdValue&> OnPaidEvent;
};

// One mediation adapter's state after initialisation.
struct AdapterStatus {
  enum class State { NotReady = 0, Ready = 1 };
  State initializationState = State::NotReady;
  std::string description;
  int latencyMillis = 0;
};
// Adapter class name to its state, in the order the network reports them.
using AdapterStatusMap = std::vector<std::pair<std::string, AdapterStatus>>;

template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, const LoadAdError* error)>;

// The network: everything the ad layer creates or asks of it.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // The completion runs once (on any thread) with every adapter's state; it may never run.
  virtual void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unit) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unit) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unit, AdSize size, AdPosition position) = 0;
  // Loads by unit: the callback gets the ad or the failure (one of them is null).
  virtual void LoadRewardedInterstitial(const std::string& unit, const AdRequest& request,
                                        LoadCallback<RewardedInterstitialAd> done) = 0;
  virtual void LoadAppOpen(const std::string& unit, const AdRequest& request, LoadCallback<AppOpenAd> done) = 0;
  // The AppLovin mediation adapter's consent record.
  virtual void AppLovinSetHasUserConsent(bool consent) = 0;
};

// The network the ad layer talks to. Set by the app at start-up (the sandbox network), by tests
// to theirs; unset, nothing can be created.
AdNetwork* Network();
void UseNetwork(AdNetwork* network);

// Hands an action to the main thread, which runs it in the next frame in the order queued. Safe
// from any thread. The app wires it to the engine's main-thread queue; actions queued before
// that wait and are handed over, in order, when it is wired.
class MainThreadExecutor {
 public:
  static void ExecuteInUpdate(std::function<void()> action);
  // `post` must not queue through ExecuteInUpdate itself.
  static void Use(std::function<void(std::function<void()>)> post);
  // Unwires and drops waiting actions: a fresh process, for tests.
  static void ResetForProcessStart();
};

inline const ProcessStart::Registrar kMainThreadExecutorStart{
    ProcessStart::Ring::Platform, "MainThreadExecutor", &MainThreadExecutor::ResetForProcessStart};

}  // namespace ads
