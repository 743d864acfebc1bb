#pragma once

#include <functional>
#include <mutex>
#include <vector>

// Work handed to the main thread from other threads (the ad SDK answers from its own); the
// engine runs it early in the next frame, in the order it was posted.
class MainThreadQueue {
 public:
  void Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
  }
  void Drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(pending_);
    }
    for (auto& work : batch) work();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};
