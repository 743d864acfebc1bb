// Building the mission scene for its largest level: every level of the four modes with their
// enemies, the scenery, the player and the mission screen, then the first frame, in which the
// level manager copies the environment in and switches the level on, and the navigation mesh of
// that environment is built for its enemies. Budget: 50 ms for the scene, so the loading bar into
// a mission never stalls on the build, plus the 100 ms a mesh may take (navigation_bench times it
// alone): 150 ms, spent behind the briefing, which waits for the player anyway.
// budget_ratio is time / budget; meshes counts the meshes built in the frame (one).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "MissionContent.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/GlobalScripts.h"
#include "game/StoredKeys.h"
#include "kit/KitHooks.h"
#include "kit/KitSettings.h"
#include "scenes/GameContent.h"
#include "scenes/GamePlayScene.h"

namespace {

constexpr double kBudgetNs = 150e6;

void BM_BuildTheMissionSceneForTheLargestLevel(benchmark::State& state) {
  const auto content = std::make_shared<const GameContent>(LoadGameContent(BenchContentFolder()));
  const auto [mode, index] = LargestLevel(content->levels);
  auto store = PrefsStore::OpenInMemory();
  double totalNs = 0;
  std::uint64_t meshes = 0;
  for (auto _ : state) {
    ProcessStart::ResetAll();
    KitSettings::Use(content->kit);
    PlayerPrefs::Use(store.get());
    PlayerPrefs::SetInt(StoredKeys::Mode, mode);
    GlobalScripts::CurrLevelIndex = index;
    auto engine = std::make_unique<Engine>();
    engine->AddScene("GamePlay", [content](Scene& s) { BuildGamePlayScene(s, *content); });
    engine->Boot();
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t before = Navigation::buildCount();
    engine->Step(1.0 / 60);  // builds the scene, wakes it and runs its first frame
    meshes += Navigation::buildCount() - before;
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(ns / 1e9);
    totalNs += ns;
    engine.reset();
    KitHooks::ResetForSceneTeardown();
  }
  PlayerPrefs::Use(nullptr);
  state.counters["budget_ratio"] = totalNs / static_cast<double>(state.iterations()) / kBudgetNs;
  state.counters["meshes"] = static_cast<double>(meshes) / static_cast<double>(state.iterations());
  state.counters["mode"] = mode;
  state.counters["level"] = index;
}
BENCHMARK(BM_BuildTheMissionSceneForTheLargestLevel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
