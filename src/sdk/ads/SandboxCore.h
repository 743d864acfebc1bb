#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RandomStream.h"
#include "sdk/ads/AdScenario.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/DeliveryThread.h"
#include "sdk/ads/SandboxObjects.h"
#include "sdk/ads/SandboxTypes.h"

// Internal to sdk/ads: the sandbox network's state, shared by SandboxNetwork and every ad object
// it made, so an object the ad layer still holds after the network is gone stays safe to call
// (it then does nothing). Split by job: SandboxCore.cpp (settings, objects, the lifecycle),
// SandboxRequests.cpp (initialisation, requests and answers), SandboxScreen.cpp (showing,
// closing, raised events, what is on screen).
//
// One mutex guards everything here, objects' state included: the network answers a few requests
// a minute, and one lock leaves little order between locks to get wrong. The delivery thread's
// lock may be taken while this one is held (to hand it work or read the clock), never the other
// way round: that thread runs its work with its own lock released. No handler of the ad layer runs
// while either is held: work is decided under the lock and its events run after, on the delivery
// thread. Random draws happen only on the calling thread (the game's main thread), from the
// network's stream; the delivery thread draws only from a banner's own reload stream.
//
// Threads and references: the delivery queue, the requests and the shown ad hold objects, which
// hold the core; Shutdown empties all three, so nothing is left holding itself alive.

namespace ads {

// Error codes of the sandbox domain.
enum SandboxErrorCode : int {
  kSandboxInternalError = 0,  // an error raised by hand
  kSandboxTimeout = 2,        // a request not answered within its unit's time-out
  kSandboxNoFill = 3,
  kSandboxAdNotReady = 4,
  kSandboxAdExpired = 5,
  kSandboxAnotherAdShowing = 6,
};

class SandboxCore : public std::enable_shared_from_this<SandboxCore> {
 public:
  // Hands a load by unit its answer: makes the ad when `error` is null and calls back.
  using UnitAnswer = std::function<void(SandboxCore& core, const LoadAdError* error)>;

  SandboxCore(const AdScenario& scenario, bool steppedClock, bool headless, RandomStream& random);

  // --- lifecycle and time (SandboxCore.cpp)
  void Shutdown();
  double Now() const { return delivery_.Now(); }
  void AdvanceTime(double seconds) { delivery_.Advance(seconds); }
  void Flush() { delivery_.Flush(); }

  // --- settings (SandboxCore.cpp)
  void UseScenario(const AdScenario& scenario);
  void Configure(const std::string& unit, const UnitBehaviour& change);
  UnitSettings SettingsOf(const std::string& unit) const;
  void SetInitialization(std::vector<AdapterEntry> adapters, bool complete);
  InitializationScenario Initialization() const;

  // --- objects (SandboxCore.cpp)
  void Register(const std::shared_ptr<SandboxObject>& object);
  void AdoptDelivered(const std::shared_ptr<SandboxObject>& object);  // registered as loaded

  // --- initialisation and requests (SandboxRequests.cpp)
  void Initialize(std::function<void(const AdapterStatusMap&)> onComplete);
  void Load(const std::shared_ptr<SandboxObject>& object);
  void LoadByUnit(AdKind kind, const std::string& unit, UnitAnswer answer);
  std::string Complete(std::uint64_t id, bool fill, const std::string& error);
  std::string CompleteOldest(const std::string& unit, bool fill, const std::string& error);
  std::vector<RequestRecord> History(std::size_t since, std::size_t* next) const;
  std::vector<RequestRecord> Pending() const;
  void RecordConsent(bool consent);
  std::vector<bool> ConsentCalls() const;
  int InitializeCalls() const;

  // --- showing and events (SandboxScreen.cpp)
  bool IsLoaded(const SandboxObject& object) const;
  void Show(const std::shared_ptr<SandboxObject>& object,
            std::function<void(const Reward&)> onReward);
  void Destroy(const std::shared_ptr<SandboxObject>& object);
  void SetBannerShown(SandboxObject& banner, bool shown);
  void SetBannerPosition(SandboxObject& banner, AdPosition position);
  std::string Close(bool withReward);
  std::string Raise(const std::string& unit, std::string_view event, const std::string& error,
                    std::optional<double> value);
  OnScreen Showing() const;
  ScreenCover Cover() const;

 private:
  struct Request {
    RequestRecord record;
    std::shared_ptr<SandboxObject> object;  // whose LoadAd this is; null for a load by unit
    UnitAnswer byUnit;                      // a load by unit's answer
    std::uint64_t generation = 0;           // a banner's load generation when it was made
    bool held = false;                      // waits for Complete (manual unit)
    bool fill = false;                      // decided outcome of a timed request
  };
  struct Registered {  // unit and kind kept apart, so a search locks only what matches
    std::string unit;
    AdKind kind;
    std::weak_ptr<SandboxObject> object;
  };
  struct View {
    std::shared_ptr<SandboxObject> object;
    std::uint64_t serial = 0;
    bool rewardEarned = false;
    bool duplicate = false;         // fault: reward and close events twice
    bool rewardAfterClose = false;  // fault: reward event after the close event
  };

  // Settings.
  UnitSettings SettingsLocked(const std::string& unit) const;
  bool OutcomeLocked(const std::string& unit, const UnitSettings& settings, RandomStream& draws);
  void ReleaseHeldLocked();
  void ScheduleInitLocked(std::function<void(const AdapterStatusMap&)> onComplete);
  static bool Draw(double chance, RandomStream& draws);

  // Requests.
  void RequestLocked(AdKind kind, const std::string& unit, std::shared_ptr<SandboxObject> object,
                     UnitAnswer byUnit, std::uint64_t generation, RandomStream& draws);
  void ScheduleAnswerLocked(Request& request, RandomStream& draws);
  std::function<void()> ResolveLocked(Request& request, bool fill, const std::string& error,
                                      int code = kSandboxNoFill, const std::string& info = "no ad");
  void AnswerDue(std::uint64_t id);
  void TimeoutDue(std::uint64_t id, double timeout);
  void Reload(const std::shared_ptr<SandboxObject>& banner, std::uint64_t generation);
  Request* FindLocked(std::uint64_t id);

  // Screen and events.
  bool ExpiredLocked(const ObjectState& state, const UnitSettings& settings) const;
  void CloseViewLocked(bool withReward);
  void CloseDue(std::uint64_t serial);
  void EventLocked(const std::shared_ptr<SandboxObject>& object, AdEvent event,
                   EventPayload payload, bool heldBack);
  void Deliver(const std::shared_ptr<SandboxObject>& object, AdEvent event,
               const EventPayload& payload, bool heldBack);
  void RegisterLocked(const std::shared_ptr<SandboxObject>& object);
  std::shared_ptr<SandboxObject> NewestLocked(const std::string& unit) const;

  mutable std::mutex mutex_;
  const bool headless_;
  RandomStream& random_;  // the network's stream; drawn on the calling thread only
  bool stopped_ = false;

  InitializationScenario init_;
  std::vector<std::function<void(const AdapterStatusMap&)>> heldInits_;
  int initializeCalls_ = 0;
  std::vector<bool> consent_;

  UnitSettings defaults_;                          // built-in values, then "*"
  std::map<std::string, UnitBehaviour> units_;     // each unit's own entry
  std::map<std::string, std::size_t> scriptUsed_;  // outcomes of the sequence used, by unit

  std::vector<Request> requests_;    // by id - 1
  std::vector<Registered> objects_;  // in the order made
  std::optional<View> shown_;
  std::uint64_t views_ = 0;

  DeliveryThread delivery_;  // last: its thread starts when everything it reaches exists
};

}  // namespace ads
