#pragma once

#include <functional>
#include <mutex>
#include <vector>

// Work handed to the main thread from other threads (the ad SDK answers from its own); the
// engine runs it early in the next frame, in the order it was posted.
//
// What it costs (bench/handoff_bench measures it):
// - Posting takes the lock for one move into a vector; the vector grows by doubling, so the odd
//   post pays for a reallocation. A callable larger than std::function's inline storage (two
//   pointers' worth in libstdc++) is allocated on the posting thread, before the lock.
// - A drain of N items costs one lock to swap the whole batch out, then N calls and N
//   destructions with the lock released, and frees the batch's storage.
// - Posting never waits for the main thread's work, only for another post or a drain's swap;
//   work that posts more work hands it to the next frame, never to the drain it runs in.
// - One lock for everyone: under a storm of posts from many threads the main thread waits its
//   turn for it, and that wait, not the work, is most of what a drain costs then.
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
