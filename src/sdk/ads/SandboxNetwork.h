#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/AdScenario.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/SandboxTypes.h"

class RandomStream;

namespace ads {

class SandboxCore;

// The ad network the desktop game talks to: a stand-in that answers like a real one, on its
// own thread, from a scenario (AdScenario.h), and that the app, the console and tests can look
// into and steer.
//
// Answers. A request's outcome is decided when it is made, on the caller's thread (the unit's
// scripted sequence first, then a draw against its fill rate from the network's random stream),
// and arrives after the unit's latency on the network's delivery thread, unless the unit's
// time-out comes first: then it fails ("Timeout.", code 2) and the late answer is dropped. A
// manual unit holds its requests until Complete answers them; time answers nothing of it. Events
// of a shown ad, and failures to show, arrive the same way, at once. Handlers run with no lock of
// the network held.
//
// Time. By default the clock is real. A stepped clock stands still until AdvanceTime moves it,
// which returns once everything due on the way was delivered: headless runs step it with their
// frames, and tests with it see the same deliveries in the same order every run.
//
// Threads. Every function here may be called from any thread, before Initialize as well. The
// AdNetwork calls and the object calls that draw (loads, shows, Destroy) use the network's stream,
// which by default is the game's "ads" stream and as such main-thread only: pass a stream of the
// test's own to drive a network from several threads. AdvanceTime, Flush and the destructor must
// not be called from an ad handler, whose thread they wait for.
//
// Lifetime. The destructor stops and joins the delivery thread: no handler or callback runs once
// it returned. Ad objects may outlive the network; their calls then do nothing.
class SandboxNetwork final : public AdNetwork {
 public:
  struct Options {
    AdScenario scenario;
    bool steppedClock = false;
    // A shown full-screen ad with a video length closes itself after it, with its reward.
    // Otherwise it stays open until Close (a player closes it).
    bool headless = false;
    // Where the draws come from; null: Random::Stream("ads"). Must outlive the network.
    RandomStream* random = nullptr;
  };

  SandboxNetwork();
  explicit SandboxNetwork(Options options);
  ~SandboxNetwork() override;
  SandboxNetwork(const SandboxNetwork&) = delete;
  SandboxNetwork& operator=(const SandboxNetwork&) = delete;

  // --- AdNetwork
  void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unit) override;
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unit) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unit, AdSize size,
                                           AdPosition position) override;
  void LoadRewardedInterstitial(const std::string& unit, const AdRequest& request,
                                LoadCallback<RewardedInterstitialAd> done) override;
  void LoadAppOpen(const std::string& unit, const AdRequest& request,
                   LoadCallback<AppOpenAd> done) override;
  void AppLovinSetHasUserConsent(bool consent) override;

  // --- The scenario at run time. `unit` is an ad unit or "*", every unit: a change to "*" also
  // drops that field from every unit's own entry, so it holds for all of them.
  void UseScenario(const AdScenario& scenario);
  void Configure(const std::string& unit, const UnitBehaviour& change);
  // Fill chance 0..1; the unit's scripted sequence is dropped, so the rate holds from now on.
  void SetFill(const std::string& unit, double chance);
  void SetLatency(const std::string& unit, double seconds);
  // Leaving manual answers the held requests as if they were made now.
  void SetManual(const std::string& unit, bool manual);
  UnitSettings SettingsOf(const std::string& unit) const;
  // What initialisation reports, and whether it completes. Completing releases an
  // initialisation that was held back, with these adapters.
  void SetInitialization(std::vector<AdapterEntry> adapters, bool complete = true);
  InitializationScenario Initialization() const;

  // --- Requests
  // Requests from index `since` (0: the first) in the order made; `next` gets the index after.
  std::vector<RequestRecord> History(std::size_t since = 0, std::size_t* next = nullptr) const;
  std::vector<RequestRecord> Pending() const;
  // Answers a pending request now (fill, or fail with `error` as its message; empty: "No fill.").
  // Each answers "" when done, else one sentence saying why not.
  std::string Complete(std::uint64_t id, bool fill, const std::string& error = "");
  // The unit's oldest pending request.
  std::string CompleteOldest(const std::string& unit, bool fill, const std::string& error = "");

  // --- Events and the screen
  // Raises an event by its name (AdEventNames) on the newest object of the unit, from the
  // delivery thread; it changes nothing else. `error` is a failure's message, `value` a paid
  // event's micros or a reward's amount (otherwise the unit's own). A raised reward marks the
  // shown ad's reward as earned, and calls a rewarded interstitial's show callback.
  std::string Raise(const std::string& unit, std::string_view event, const std::string& error = "",
                    std::optional<double> value = std::nullopt);
  // Closes the shown full-screen ad; `withReward`: the reward event comes first (if the kind has
  // one and it was not earned yet).
  std::string Close(bool withReward);
  OnScreen Showing() const;
  // What a phone would tell the app by pausing it: a full-screen ad covers the game.
  ScreenCover Cover() const;

  // --- Records
  std::vector<bool> AppLovinConsentCalls() const;  // every consent call, in order
  int InitializeCalls() const;

  // --- Time
  double Now() const;  // seconds on the network's clock
  // Stepped clock: moves it on and returns when everything due by then was delivered.
  void AdvanceTime(double seconds);
  // Returns when everything due by now was delivered.
  void Flush();

 private:
  std::shared_ptr<SandboxCore> core_;
};

}  // namespace ads
