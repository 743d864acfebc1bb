/*
 * Runs coroutines as routines that belong to a component. Start and StartAwaited take over the
 * coroutine frame, give it a slot and run it at once up to its first wait; the wait is stored in
 * the promise, and ResumeDue tests it on later frames. Run does all the resuming, Finish frees the
 * frame and marks the shared state, and Compact later drops the emptied slots. Slots are allocated
 * one by one, so a reference to one survives the list growing while a routine starts others.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"

// Rethrowing is the way to reach the message of the current exception. Once this returns, the
// coroutine goes to its final suspend point, so Run treats it as ended and whatever awaited it
// carries on.
void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown error";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Logging::Log("A waiting routine stopped on an error: " + what);
}

bool Routine::await_suspend(Handle parent) {
  Component* owner = parent.promise().owner;
  // The child takes its first step inside this call, before the parent's wait is recorded. The
  // parent still counts as running then, so a child that ends at once is noticed by the check
  // below and not by ResumeWaiter.
  RoutineHandle child = Engine::Current().routines().StartAwaited(owner, std::move(*this), parent);
  if (child->finished) return false;  // it ended without waiting: carry on at once
  routine_detail::Suspend(parent, WaitRoutine{child});
  return true;
}

namespace routine_detail {
void Suspend(Routine::Handle h, RoutineWait wait) {
  h.promise().wait = std::move(wait);
  // IsDue compares against this frame number, which makes even a wait of zero seconds last until a
  // later frame.
  h.promise().suspendedAtFrame = Time::frameCount;
}
double ScaledNow() { return Time::time; }
double RealNow() { return Time::unscaledTime; }
}  // namespace routine_detail

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  // An empty Routine has nothing to run, so the caller gets a state that is already finished.
  if (!h) return std::make_shared<RoutineState>(RoutineState{true});
  // Must be set before the first step, because awaiting another routine reads the owner from the
  // promise.
  h.promise().owner = owner;
  slots_.push_back(std::make_unique<Slot>(Slot{h, owner, std::make_shared<RoutineState>(), nullptr}));
  Slot& slot = *slots_.back();
  RoutineHandle state = slot.state;
  Run(slot);
  return state;
}

RoutineHandle RoutineScheduler::StartAwaited(Component* owner, Routine routine, Routine::Handle parent) {
  Routine::Handle h = routine.Release();
  if (!h) return std::make_shared<RoutineState>(RoutineState{true});
  h.promise().owner = owner;
  RoutineHandle waiter;
  // Finds the parent's state so that Run can resume the parent when this child ends.
  for (const auto& s : slots_)
    if (s->handle == parent) waiter = s->state;
  slots_.push_back(std::make_unique<Slot>(Slot{h, owner, std::make_shared<RoutineState>(), waiter}));
  Slot& slot = *slots_.back();
  RoutineHandle state = slot.state;
  Run(slot);
  return state;
}

void RoutineScheduler::Run(Slot& slot) {
  slot.running = true;
  // A count rather than a flag, since a routine can start or resume another while it runs itself;
  // Compact waits for it to return to 0.
  ++resumeDepth_;
  slot.handle.resume();
  --resumeDepth_;
  slot.running = false;
  if (!slot.handle.done() && !slot.stopRequested) return;
  // Read before Finish, which destroys the frame and clears the handle. A routine that was stopped
  // does not resume its waiter here; the waiter finds the child finished at its own next check.
  const bool ended = slot.handle.done();
  Finish(slot);
  if (ended && slot.waiter) ResumeWaiter(slot);
}

// The routine that awaits `child` goes on now, in the frame the child ended, rather than at the
// next check. One that is running (it is starting the child) sees the end itself.
void RoutineScheduler::ResumeWaiter(const Slot& child) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = *slots_[i];
    if (s.state != child.waiter || !s.handle || s.running) continue;
    const auto* wait = std::get_if<WaitRoutine>(&s.handle.promise().wait);
    // The waiter is resumed only if this child is still what it waits for.
    if (wait && wait->child == child.state) Run(s);
    return;
  }
}

void RoutineScheduler::Finish(Slot& slot) {
  if (slot.handle) slot.handle.destroy();
  slot.handle = {};
  slot.state->finished = true;
}

namespace {

bool IsDue(const Routine::promise_type& p, long long frame, double scaledNow, double realNow) {
  // A routine suspended in frame 10 is first considered in frame 11, whatever it waits for.
  if (frame <= p.suspendedAtFrame) return false;
  struct Visitor {
    double scaledNow, realNow;
    bool operator()(const WaitFrame&) const { return true; }
    bool operator()(const WaitScaled& w) const { return scaledNow >= w.until - kTimeEpsilon; }
    bool operator()(const WaitRealtime& w) const { return realNow >= w.until - kTimeEpsilon; }
    // An empty condition counts as met, since calling an empty std::function would throw. A real
    // one is called at each check until it answers true.
    bool operator()(const WaitCondition& w) const { return !w.done || w.done(); }
    bool operator()(const WaitRoutine& w) const { return !w.child || w.child->finished; }
  };
  return std::visit(Visitor{scaledNow, realNow}, p.wait);
}

}  // namespace

void RoutineScheduler::ResumeDue(long long frame, double scaledNow, double realNow) {
  // Routines started while this runs are appended and have had their first step already.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // The loop goes by index because Run can append slots and move the list's storage, which would
    // break an iterator.
    Slot& slot = *slots_[i];
    if (!slot.handle || slot.running) continue;
    if (IsDue(slot.handle.promise(), frame, scaledNow, realNow)) Run(*slots_[i]);
  }
  Compact();
}

void RoutineScheduler::StopOwner(const Component* owner) {
  for (auto& slot : slots_) {
    if (slot->owner != owner || !slot->handle) continue;
    if (slot->running)
      slot->stopRequested = true;  // ends when it next suspends; a running frame can't be freed
    else
      Finish(*slot);
  }
  Compact();
}

// Does nothing for a null handle or a routine that has ended, as no live slot matches.
void RoutineScheduler::Stop(const RoutineHandle& handle) {
  for (auto& slot : slots_) {
    if (slot->state != handle || !slot->handle) continue;
    if (slot->running)
      slot->stopRequested = true;
    else
      Finish(*slot);
  }
  Compact();
}

void RoutineScheduler::StopAll() {
  for (auto& slot : slots_)
    if (slot->handle && !slot->running) Finish(*slot);
  Compact();
}

// Counts live frames rather than slots, because finished slots stay in the list until Compact can
// run.
std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s->handle != nullptr; }));
}

// When a routine stops others, the emptied slots stay until a later call made with no routine
// running, such as the one that closes ResumeDue.
void RoutineScheduler::Compact() {
  // Slots are only removed from the outermost call, so indices held by a running loop stay valid.
  if (resumeDepth_ > 0) return;
  std::erase_if(slots_, [](const auto& s) { return !s->handle; });
}
