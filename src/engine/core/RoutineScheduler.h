#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

// Owns the suspended waiting routines and resumes those whose wait is over.
class RoutineScheduler {
 public:
  ~RoutineScheduler() { StopAll(); }

  // Runs the routine up to its first wait, then keeps it.
  RoutineHandle Start(Component* owner, Routine routine);
  // The same for a routine awaited by `parent`, which is resumed as soon as this one ends.
  RoutineHandle StartAwaited(Component* owner, Routine routine, Routine::Handle parent);
  void ResumeDue(long long frame, double scaledNow, double realNow);
  void StopOwner(const Component* owner);
  void Stop(const RoutineHandle& handle);
  void StopAll();
  std::size_t Count() const;

 private:
  struct Slot {
    Routine::Handle handle;
    Component* owner;
    RoutineHandle state;
    RoutineHandle waiter;  // the routine awaiting this one, if any
    bool running = false;
    bool stopRequested = false;
  };
  void Run(Slot& slot);
  void ResumeWaiter(const Slot& child);
  void Finish(Slot& slot);
  void Compact();

  std::vector<std::unique_ptr<Slot>> slots_;
  int resumeDepth_ = 0;
};
