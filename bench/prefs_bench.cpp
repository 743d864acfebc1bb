// Cost of one stored-settings write as the game sees it: SetInt on a file store, committed
// before it returns. A write happens on the main thread, so its p99 has to stay under 1 ms
// (budget_ratio = p99 / 1 ms; above 1 means over budget).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace {

void SetInt(benchmark::State& state, PrefsStore::Synchronous synchronous) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "redmarch-prefs-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::filesystem::path dir = pattern;
  {
    auto store = PrefsStore::Open(dir, PrefsStore::Options{synchronous});
    // A handful of keys, as a game writes: progress, currency, options.
    const std::string keys[] = {"LevelUnlocked",  "Coins",        "Sensitivity", "MusicVolume",
                                "WeaponSelected", "TutorialDone", "AdsRemoved",  "BestTime"};
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      store->SetInt(keys[i % std::size(keys)], i);
      const auto end = std::chrono::steady_clock::now();
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
      ++i;
    }
    if (!micros.empty()) {
      double sum = 0;
      for (double m : micros) sum += m;
      std::sort(micros.begin(), micros.end());
      auto percentile = [&](std::size_t perThousand) {
        return micros[std::min(micros.size() - 1, micros.size() * perThousand / 1000)];
      };
      const double p99 = percentile(990);
      state.counters["mean_us"] = sum / static_cast<double>(micros.size());
      state.counters["p99_us"] = p99;
      // The WAL checkpoint, once every 1000 writes, lands here rather than in the p99.
      state.counters["p999_us"] = percentile(999);
      state.counters["max_us"] = micros.back();
      state.counters["budget_ratio"] = p99 / 1000.0;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void BM_SetInt_Normal(benchmark::State& state) {
  SetInt(state, PrefsStore::Synchronous::Normal);
}
void BM_SetInt_Full(benchmark::State& state) {
  SetInt(state, PrefsStore::Synchronous::Full);
}

BENCHMARK(BM_SetInt_Normal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetInt_Full)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
