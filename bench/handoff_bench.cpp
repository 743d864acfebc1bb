// Handing work to the main thread, against the costs MainThreadQueue.h states. 8 threads post
// 100,000 callbacks in all (12,500 each, each carrying its thread and sequence number); the ad
// SDK answers from its own threads this way, and a burst of answers must not cost the frames
// that drain them. Two cases:
//   WhilePosting  the main thread runs frames of an empty scene while the threads post, until
//                 every callback has run: the drains share the lock with the posters;
//   OneBatch      the threads have posted everything before a single frame drains it: the
//                 drain's own work, with nobody else at the lock.
// Checked in every run: each callback ran exactly once, and each thread's in the order it posted
// them; anything else fails the benchmark.
//
// Counters (per 100,000): drain_ms, the main thread's time spent on the hand-off (its frames'
// time less what as many empty frames cost); budget_ratio, drain_ms / 50 ms; frames, the frames
// it took; post_ns, a post's mean cost on a posting thread; empty_frame_ns, the frame taken off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"

namespace {

constexpr int kThreads = 8;
constexpr int kPerThread = 12500;
constexpr int kTotal = kThreads * kPerThread;
constexpr double kBudgetMs = 50;
constexpr double kDt = 1.0 / 60;

using Clock = std::chrono::steady_clock;

double Ns(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

// What the callbacks write down. Only the main thread touches it, so no lock: a callback that ran
// anywhere else would show up under the sanitizers' build as a race.
struct Ledger {
  int next[kThreads] = {};  // the sequence number each thread's next callback must carry
  int ran = 0;
  int outOfOrder = 0;
  std::string firstFault;

  bool Complete() const {
    for (int n : next)
      if (n != kPerThread) return false;
    return ran == kTotal && outOfOrder == 0;
  }

  void Record(int thread, int sequence) {
    ++ran;
    if (sequence != next[thread]) {
      if (outOfOrder++ == 0)
        firstFault = "thread " + std::to_string(thread) + " ran callback " + std::to_string(sequence) +
                     " when " + std::to_string(next[thread]) + " was due";
      next[thread] = sequence;  // report the first fault, not every one after it
    }
    ++next[thread];
  }
};

// The mean cost of a frame with nothing handed over, to take off the measured frames.
double EmptyFrameNs(Engine& engine) {
  constexpr int kFrames = 2000;
  const auto start = Clock::now();
  for (int i = 0; i < kFrames; ++i) engine.Step(kDt);
  return Ns(Clock::now() - start) / kFrames;
}

enum class Case { WhilePosting, OneBatch };

void BM_HandOff(benchmark::State& state, Case handOff) {
  Engine engine;
  engine.AddScene("Empty", [](Scene&) {});
  engine.Boot();
  engine.Step(kDt);  // builds the scene

  double drainNs = 0, postNs = 0, emptyNs = 0;
  long long frames = 0;
  for (auto _ : state) {
    Ledger ledger;
    const double emptyFrameNs = EmptyFrameNs(engine);
    std::latch go(kThreads + 1);
    std::atomic<long long> postingNs{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
      posters.emplace_back([&, t] {
        go.arrive_and_wait();
        const auto start = Clock::now();
        for (int seq = 0; seq < kPerThread; ++seq)
          engine.mainThread().Post([&ledger, t, seq] { ledger.Record(t, seq); });
        postingNs += static_cast<long long>(Ns(Clock::now() - start));
      });

    go.arrive_and_wait();
    if (handOff == Case::OneBatch)
      for (auto& p : posters) p.join();
    double framesNs = 0;
    long long n = 0;
    while (ledger.ran < kTotal) {
      const auto start = Clock::now();
      engine.Step(kDt);
      framesNs += Ns(Clock::now() - start);
      ++n;
    }
    if (handOff == Case::WhilePosting)
      for (auto& p : posters) p.join();
    engine.Step(kDt);  // anything posted twice would run here

    if (!ledger.Complete()) {
      state.SkipWithError((std::to_string(ledger.ran) + " of " + std::to_string(kTotal) + " callbacks ran; " +
                           (ledger.firstFault.empty() ? "none out of order" : ledger.firstFault))
                              .c_str());
      return;
    }
    drainNs += std::max(0.0, framesNs - static_cast<double>(n) * emptyFrameNs);
    postNs += static_cast<double>(postingNs.load()) / kTotal;
    emptyNs += emptyFrameNs;
    frames += n;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["drain_ms"] = drainNs / runs / 1e6;
  state.counters["budget_ratio"] = drainNs / runs / 1e6 / kBudgetMs;
  state.counters["frames"] = static_cast<double>(frames) / runs;
  state.counters["post_ns"] = postNs / runs;
  state.counters["empty_frame_ns"] = emptyNs / runs;
}

}  // namespace

BENCHMARK_CAPTURE(BM_HandOff, WhilePosting, Case::WhilePosting)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_HandOff, OneBatch, Case::OneBatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
