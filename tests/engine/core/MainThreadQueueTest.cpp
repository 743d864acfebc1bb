#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

// The ad SDK answers from its own threads through this queue; run under ThreadSanitizer by
// scripts/test.

namespace {

TEST(MainThreadQueueTest, EveryItemPostedFromManyThreadsIsHandedOverOnceInEachThreadsOrder) {
  constexpr int kThreads = 8;
  constexpr int kItems = 2000;
  MainThreadQueue queue;
  std::vector<std::vector<int>> seen(kThreads);  // written by the draining thread only
  std::atomic<int> posting{kThreads};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kItems; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
      --posting;
    });
  }
  while (posting > 0) queue.Drain();  // the frames go on while the threads post
  for (std::thread& t : threads) t.join();
  queue.Drain();

  std::vector<int> expected(kItems);
  for (int i = 0; i < kItems; ++i) expected[i] = i;
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t], expected) << "thread " << t;
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
  MainThreadQueue queue;
  int ran = 0;
  std::function<void()> again = [&] {
    ++ran;
    queue.Post(again);
  };
  queue.Post(again);
  queue.Drain();
  EXPECT_EQ(ran, 1) << "a frame ends even if its work keeps posting";
  queue.Drain();
  EXPECT_EQ(ran, 2);
}

}  // namespace
