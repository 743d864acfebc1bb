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
    bool running = false;
    bool stopRequested = false;
  };
  void Run(Slot& slot);
  void Finish(Slot& slot);
  void Compact();

  std::vector<std::unique_ptr<Slot>> slots_;
  int resumeDepth_ = 0;
};
