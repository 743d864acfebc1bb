#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdLoadingStatus.h"
#include "ads/NextTierHook.h"

namespace {

// Entries that write their label into `calls`, bound to one of two objects.
class NextTierHookTest : public ::testing::Test {
 protected:
  NextTierHook::Entry Labelled(const void* target, std::string operation, std::string label) {
    return {target, std::move(operation), [this, label] { calls.push_back(label); }};
  }

  std::vector<std::string> InvokeCalls() {
    calls.clear();
    hook.Invoke();
    return calls;
  }

  NextTierHook hook;
  std::vector<std::string> calls;
  int manager = 0, other = 0;  // only their addresses are used
};

TEST_F(NextTierHookTest, EntriesRunInTheOrderAdded) {
  EXPECT_TRUE(InvokeCalls().empty());
  hook.Add(Labelled(&manager, "LoadMediumBanner", "a"));
  hook.Add(Labelled(&other, "LoadMediumBanner", "b"));
  hook.Add(Labelled(&manager, "LoadSmallBanner", "c"));
  EXPECT_EQ(hook.Count(), 3u);
  EXPECT_EQ(InvokeCalls(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(InvokeCalls(), (std::vector<std::string>{"a", "b", "c"}));  // invoking keeps them
}

// Three entries share one binding, with entries of the same object or the same operation in
// between: each remove takes the last of the three and nothing else.
TEST_F(NextTierHookTest, RemoveTakesOutTheLastEntryOfTheSameBinding) {
  hook.Add(Labelled(&manager, "LoadMediumBanner", "m1"));
  hook.Add(Labelled(&other, "LoadMediumBanner", "other"));
  hook.Add(Labelled(&manager, "LoadMediumBanner", "m2"));
  hook.Add(Labelled(&manager, "LoadSmallBanner", "small"));
  hook.Add(Labelled(&manager, "LoadMediumBanner", "m3"));
  hook.Add(Labelled(&other, "LoadSmallBanner", "tail"));

  EXPECT_TRUE(hook.Remove(&manager, "LoadMediumBanner"));
  EXPECT_EQ(InvokeCalls(), (std::vector<std::string>{"m1", "other", "m2", "small", "tail"}));
  EXPECT_TRUE(hook.Remove(&manager, "LoadMediumBanner"));
  EXPECT_EQ(InvokeCalls(), (std::vector<std::string>{"m1", "other", "small", "tail"}));
  EXPECT_FALSE(hook.Remove(&manager, "LoadVideo"));  // same object, other operation
  EXPECT_FALSE(hook.Remove(&calls, "LoadSmallBanner"));  // same operation, other object
  EXPECT_EQ(hook.Count(), 4u);
  EXPECT_TRUE(hook.Remove(&manager, "LoadMediumBanner"));
  EXPECT_FALSE(hook.Remove(&manager, "LoadMediumBanner"));
  EXPECT_EQ(InvokeCalls(), (std::vector<std::string>{"other", "small", "tail"}));
}

TEST_F(NextTierHookTest, RemovingFromAnEmptyHookLeavesItEmpty) {
  EXPECT_FALSE(hook.Remove(&manager, "LoadMediumBanner"));
  EXPECT_EQ(hook.Count(), 0u);
  hook.Add(Labelled(&manager, "LoadMediumBanner", "a"));
  EXPECT_TRUE(hook.Remove(&manager, "LoadMediumBanner"));
  EXPECT_FALSE(hook.Remove(&manager, "LoadMediumBanner"));
  EXPECT_EQ(hook.Count(), 0u);
  EXPECT_TRUE(InvokeCalls().empty());
  hook.Add(Labelled(&manager, "LoadMediumBanner", "again"));  // usable after emptying
  EXPECT_EQ(InvokeCalls(), std::vector<std::string>{"again"});
}

TEST_F(NextTierHookTest, AnEntryWithoutACallableIsRefused) {
  EXPECT_THROW(hook.Add({&manager, "LoadMediumBanner", nullptr}), std::invalid_argument);
  EXPECT_EQ(hook.Count(), 0u);
}

// An entry that changes the hook while it runs: the running invoke still calls the entry it
// removed and not the one it added; the next invoke sees both changes.
TEST_F(NextTierHookTest, AnInvokeCallsTheListAsItWasWhenItBegan) {
  bool changed = false;
  hook.Add({&manager, "Rewire", [&] {
              calls.push_back("rewire");
              if (changed) return;
              changed = true;
              hook.Remove(&other, "LoadSmallBanner");
              hook.Add(Labelled(&other, "LoadVideo", "added"));
            }});
  hook.Add(Labelled(&other, "LoadSmallBanner", "removed"));

  EXPECT_EQ(InvokeCalls(), (std::vector<std::string>{"rewire", "removed"}));
  EXPECT_EQ(hook.Count(), 2u);
  EXPECT_EQ(InvokeCalls(), (std::vector<std::string>{"rewire", "added"}));
}

// Threads add their own entries and take half of them out again, all at once. A change lost
// between two writers would show as a wrong count or a wrong set of survivors.
TEST_F(NextTierHookTest, ConcurrentAddsAndRemovesLoseNothing) {
  constexpr int kThreads = 8, kEntries = 200;
  std::vector<int> owners(kThreads);
  std::vector<std::vector<int>> ran(kThreads, std::vector<int>(kEntries, 0));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEntries; ++i) {
        hook.Add({&owners[t], "op" + std::to_string(i), [&ran, t, i] { ++ran[t][i]; }});
        // Every second entry goes again right away, while the other threads keep writing.
        if (i % 2 == 1) {
          EXPECT_TRUE(hook.Remove(&owners[t], "op" + std::to_string(i)));
        }
      }
    });
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(hook.Count(), static_cast<std::size_t>(kThreads * kEntries / 2));
  hook.Invoke();
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kEntries; ++i)
      ASSERT_EQ(ran[t][i], i % 2 == 0 ? 1 : 0) << "thread " << t << " entry " << i;
}

// The same load bound twice (the medium banner's hook wired by two screens): one tier's failure
// calls both entries, and the load itself keeps it to one request.
TEST_F(NextTierHookTest, TwoEntriesOfOneLoadSendOneRequest) {
  AdLoadingStatus status = AdLoadingStatus::NoInventory;
  int requests = 0, loads = 0;
  const auto loadMediumBanner = [&] {
    ++loads;
    if (status == AdLoadingStatus::Loading) return;
    status = AdLoadingStatus::Loading;
    ++requests;
  };
  hook.Add({&manager, "LoadMediumBanner", loadMediumBanner});
  hook.Add({&manager, "LoadMediumBanner", loadMediumBanner});

  hook.Invoke();
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(status, AdLoadingStatus::Loading);
}

}  // namespace
