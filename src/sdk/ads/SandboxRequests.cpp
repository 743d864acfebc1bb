// SandboxCore: initialisation, requests and their answers.

#include <sstream>
#include <utility>

#include "sdk/ads/SandboxCore.h"

namespace ads {

// --- initialisation ---

void SandboxCore::Initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
  std::lock_guard lock(mutex_);
  if (stopped_) return;
  // Counted before the callback is looked at, so a call without one shows up in InitializeCalls
  // too.
  ++initializeCalls_;
  if (!onComplete) return;
  if (init_.complete) {
    ScheduleInitLocked(std::move(onComplete));
  } else {
    heldInits_.push_back(std::move(onComplete));  // until SetInitialization completes it
  }
}

// Needs the mutex held. The latency is fixed here, but the adapters are read when the callback is
// due, so a SetInitialization in between changes what is reported.
void SandboxCore::ScheduleInitLocked(std::function<void(const AdapterStatusMap&)> onComplete) {
  delivery_.At(delivery_.Now() + init_.latency,
               [self = shared_from_this(), onComplete = std::move(onComplete)] {
                 AdapterStatusMap statuses;
                 {
                   std::lock_guard lock(self->mutex_);
                   if (self->stopped_) return;
                   for (const AdapterEntry& a : self->init_.adapters) {
                     AdapterStatus status;
                     status.initializationState =
                         a.ready ? AdapterStatus::State::Ready : AdapterStatus::State::NotReady;
                     status.description = a.description;
                     // Seconds to whole milliseconds, cut off: 0.25 s is reported as 250.
                     status.latencyMillis = static_cast<int>(self->init_.latency * 1000);
                     statuses.emplace_back(a.name, std::move(status));
                   }
                 }
                 // Runs after the inner block released the mutex, since a callback that calls back
                 // into the network takes the same one.
                 onComplete(statuses);
               });
}

int SandboxCore::InitializeCalls() const {
  std::lock_guard lock(mutex_);
  return initializeCalls_;
}

void SandboxCore::RecordConsent(bool consent) {
  std::lock_guard lock(mutex_);
  consent_.push_back(consent);
}

std::vector<bool> SandboxCore::ConsentCalls() const {
  std::lock_guard lock(mutex_);
  return consent_;
}

// --- requests ---

void SandboxCore::Load(const std::shared_ptr<SandboxObject>& object) {
  std::lock_guard lock(mutex_);
  ObjectState& state = object->state;
  if (stopped_ || state.destroyed) return;
  if (object->kind() == AdKind::Banner) {
    ++state.loadGeneration;  // the reloads of an earlier load stop here
    // One number from the network's stream seeds all reloads of this load. However many follow,
    // the main stream moves on by the same amount, and later draws from it are not disturbed.
    state.reloadDraws.Seed(random_.Next());
  }
  // The first answer is drawn from the network's stream for banners too, as this is still the
  // caller's thread; reloadDraws serves only Reload.
  RequestLocked(object->kind(), object->unitName(), object, nullptr, state.loadGeneration, random_);
}

void SandboxCore::LoadByUnit(AdKind kind, const std::string& unit, UnitAnswer answer) {
  std::lock_guard lock(mutex_);
  if (stopped_) return;
  // There is no object yet, so none is passed, and the generation 0 is never compared:
  // ResolveLocked returns on the byUnit path before it gets there.
  RequestLocked(kind, unit, nullptr, std::move(answer), 0, random_);
}

void SandboxCore::RequestLocked(AdKind kind, const std::string& unit,
                                std::shared_ptr<SandboxObject> object, UnitAnswer byUnit,
                                std::uint64_t generation, RandomStream& draws) {
  Request& r = requests_.emplace_back();
  // The size after the insertion is the id, so the first request is 1 and 0 is free to mean none.
  // FindLocked relies on this, and with it on requests staying in place in the list.
  r.record = {requests_.size(), unit, kind, RequestOutcome::Pending};
  r.object = std::move(object);
  r.byUnit = std::move(byUnit);
  r.generation = generation;
  if (SettingsLocked(unit).manual) {
    // Nothing is drawn for a held request: its outcome stays open and the random stream does not
    // move.
    r.held = true;
    return;
  }
  ScheduleAnswerLocked(r, draws);
}

// The outcome is drawn now, on the caller's thread; the answer comes after the latency.
void SandboxCore::ScheduleAnswerLocked(Request& request, RandomStream& draws) {
  const UnitSettings settings = SettingsLocked(request.record.unit);
  // The outcome is drawn before the latency. Swapping the two would change the results of a run
  // with a fixed seed.
  request.fill = OutcomeLocked(request.record.unit, settings, draws);
  double latency = settings.latency.min;
  // With a range of 0.5 to 1.5 s and a draw of 0.25, the latency is 0.5 + 1.0 * 0.25 = 0.75 s.
  if (settings.latency.max > settings.latency.min)
    latency += (settings.latency.max - settings.latency.min) * draws.value();
  const double now = delivery_.Now();
  // Carries the id instead of a pointer; AnswerDue looks the request up again under the lock and
  // sees its state at that time.
  delivery_.At(now + latency,
               [self = shared_from_this(), id = request.record.id] { self->AnswerDue(id); });
  // The answer stays scheduled: when it comes, the request was answered already and it is
  // dropped, as a real SDK ignores what its mediation says after it gave up.
  if (settings.timeout > 0 && latency > settings.timeout) {
    // With a latency of 12 s and a time-out of 10 s, the request fails at 10 s and the answer at
    // 12 s finds it no longer pending. When both are equal no time-out is scheduled and the answer
    // counts.
    delivery_.At(now + settings.timeout, [self = shared_from_this(), id = request.record.id,
                                          t = settings.timeout] { self->TimeoutDue(id, t); });
  }
}

// Ids start at 1, so id 1 is index 0. The pointer is for use while the mutex is held.
SandboxCore::Request* SandboxCore::FindLocked(std::uint64_t id) {
  if (id == 0 || id > requests_.size()) return nullptr;
  return &requests_[id - 1];
}

void SandboxCore::AnswerDue(std::uint64_t id) {
  std::function<void()> deliver;
  {
    std::lock_guard lock(mutex_);
    Request* r = FindLocked(id);
    // Answered by Complete already, or made manual and held before its time came.
    if (stopped_ || !r || r->record.outcome != RequestOutcome::Pending || r->held) return;
    // The outcome was drawn when the request was scheduled. The empty message becomes "No fill."
    // if it is a failure.
    deliver = ResolveLocked(*r, r->fill, "");
  }
  if (deliver) deliver();
}

// The limit comes in as an argument so that the error names the one in force when the request was
// scheduled, even if the unit's settings have changed since.
void SandboxCore::TimeoutDue(std::uint64_t id, double timeout) {
  std::function<void()> deliver;
  {
    std::lock_guard lock(mutex_);
    Request* r = FindLocked(id);
    // Answered in time, by its own answer or by Complete.
    if (stopped_ || !r || r->record.outcome != RequestOutcome::Pending || r->held) return;
    std::ostringstream info;
    info << "no answer within " << timeout << " s";
    deliver = ResolveLocked(*r, false, "Timeout.", kSandboxTimeout, info.str());
  }
  if (deliver) deliver();
}

// Records the outcome, updates the object and answers what is to be run, outside the lock, to
// tell the ad layer (nothing when nobody may hear it).
std::function<void()> SandboxCore::ResolveLocked(Request& request, bool fill,
                                                 const std::string& error, int code,
                                                 const std::string& info) {
  // Set before anything is delivered: AnswerDue, TimeoutDue and Complete test for Pending under
  // the same mutex, which is what lets a request be answered only once.
  request.record.outcome = fill ? RequestOutcome::Filled : RequestOutcome::Failed;
  request.held = false;
  EventPayload payload;
  if (!fill) {
    payload.loadError.code = code;
    payload.loadError.message = error.empty() ? "No fill." : error;
    payload.loadError.responseInfo = "request " + std::to_string(request.record.id) + " (" +
                                     ToString(request.record.kind) + ") for unit " +
                                     request.record.unit + ": " + info;
  }
  const double now = delivery_.Now();

  if (request.byUnit) {
    return [self = shared_from_this(), answer = std::move(request.byUnit), fill,
            error = payload.loadError] {
      {
        std::lock_guard lock(self->mutex_);
        // Checked again because Complete queues this function, and the network may shut down
        // before it runs.
        if (self->stopped_) return;
      }
      answer(*self, fill ? nullptr : &error);
    };
  }

  // Moved out so that the request, which stays on record for History, does not keep the ad alive.
  std::shared_ptr<SandboxObject> object = std::move(request.object);
  if (!object) return nullptr;
  ObjectState& state = object->state;
  if (object->kind() == AdKind::Banner) {
    // Set by a fill and not cleared by a later failure. If the very first load fails, hasAd is
    // still false and no reload is scheduled; the game has to call LoadAd again.
    if (fill && !state.destroyed) state.hasAd = true;
    // A view that delivered an ad keeps reloading, whatever each reload answers, until it is
    // loaded afresh, destroyed or let go by the game: the cycle does not keep a view alive.
    const double period = SettingsLocked(request.record.unit).refresh;
    // The period counts from the answer, not from the request: with a refresh of 30 s and a
    // latency of 1 s, requests go out 31 s apart. It is read afresh at each answer, so a changed
    // refresh applies from the next one.
    if (state.hasAd && !state.destroyed && period > 0 &&
        request.generation == state.loadGeneration) {
      delivery_.At(now + period, [self = shared_from_this(), view = std::weak_ptr<SandboxObject>(object),
                                  g = request.generation] {
        if (const std::shared_ptr<SandboxObject> banner = view.lock()) self->Reload(banner, g);
      });
    }
  } else if (fill && !state.destroyed) {
    // An ad destroyed while its load was under way is not marked as loaded, though its event still
    // goes to Deliver.
    state.loaded = true;
    state.loadedAt = now;
  }
  const AdEvent event = fill ? AdEvent::Loaded : AdEvent::FailedToLoad;
  return [self = shared_from_this(), object = std::move(object), event, payload] {
    self->Deliver(object, event, payload, true);
  };
}

void SandboxCore::Reload(const std::shared_ptr<SandboxObject>& banner, std::uint64_t generation) {
  std::lock_guard lock(mutex_);
  ObjectState& state = banner->state;
  // A LoadAd may have come since this reload was scheduled. It raised the generation, say from 1
  // to 2, so a reload carrying 1 stops here and only the newer cycle goes on.
  if (stopped_ || state.destroyed || generation != state.loadGeneration) return;
  RequestLocked(AdKind::Banner, banner->unitName(), banner, nullptr, generation, state.reloadDraws);
}

std::string SandboxCore::Complete(std::uint64_t id, bool fill, const std::string& error) {
  std::lock_guard lock(mutex_);
  Request* r = FindLocked(id);
  if (!r) return "there is no request " + std::to_string(id);
  if (r->record.outcome != RequestOutcome::Pending)
    return "request " + std::to_string(id) + " was answered already (" +
           ToString(r->record.outcome) + ")";
  if (stopped_) return "the network has shut down";
  std::function<void()> deliver = ResolveLocked(*r, fill, error);
  // Queued for now instead of called: the mutex is held here, and handlers belong on the delivery
  // thread, not on the caller's.
  if (deliver) delivery_.At(delivery_.Now(), std::move(deliver));
  return "";
}

std::string SandboxCore::CompleteOldest(const std::string& unit, bool fill,
                                        const std::string& error) {
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    // Requests are in the order made, so the first match is the oldest. Those merely waiting for
    // their latency count as well as held ones. The unit is compared literally; "*" does not stand
    // for every unit here.
    for (const Request& r : requests_) {
      if (r.record.unit == unit && r.record.outcome == RequestOutcome::Pending) {
        id = r.record.id;
        break;
      }
    }
  }
  if (id == 0) return "no request of unit \"" + unit + "\" is pending";
  // Another thread may answer it in between; then Complete says so.
  return Complete(id, fill, error);
}

std::vector<RequestRecord> SandboxCore::History(std::size_t since, std::size_t* next) const {
  std::lock_guard lock(mutex_);
  std::vector<RequestRecord> records;
  // With 5 requests and `since` 3 this gives ids 4 and 5, and `next` becomes 5, ready to be passed
  // as `since` the next time. A `since` past the end gives an empty list.
  for (std::size_t i = since; i < requests_.size(); ++i) records.push_back(requests_[i].record);
  if (next) *next = requests_.size();
  return records;
}

std::vector<RequestRecord> SandboxCore::Pending() const {
  std::lock_guard lock(mutex_);
  std::vector<RequestRecord> records;
  for (const Request& r : requests_)
    if (r.record.outcome == RequestOutcome::Pending) records.push_back(r.record);
  return records;
}

}  // namespace ads
