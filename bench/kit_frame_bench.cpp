// One logic frame of the largest mission level in a fight: 30 live enemies hunting the player
// (sight, cover, shooting), their crowd, the bodies and the game's hooks, with the mission's own
// components running beside them. Budget: 0.5 ms a frame. budget_ratio is time / budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "MissionContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/GlobalScripts.h"
#include "game/StoredKeys.h"
#include "kit/EnemyAI.h"
#include "kit/KitPrefabs.h"
#include "kit/KitSettings.h"
#include "kit/PlayerBody.h"
#include "mission/GameDialogs.h"
#include "scenes/BuildList.h"
#include "scenes/GameContent.h"

namespace {

constexpr double kBudgetNs = 0.5e6;
constexpr int kEnemies = 30;

// The level's own enemies all switched on and sent after the player, topped up to kEnemies
// with copies beside them.
std::vector<EnemyAI*> RaiseTheLevel(PlayerBody& player) {
  std::vector<EnemyAI*> live;
  for (EnemyAI* ai : FindObjectsOfType<EnemyAI>(true)) {
    if (static_cast<int>(live.size()) == kEnemies) break;
    GameObject* level = ai->gameObject().parent();
    if (!level || !level->activeInHierarchy()) continue;
    ai->gameObject().SetActive(true);
    live.push_back(ai);
  }
  const Prefab copy = EnemyPrefab(KitSettings::Current(), true, "Extra");
  for (std::size_t i = 0; static_cast<int>(live.size()) < kEnemies && !live.empty(); ++i) {
    const Transform& beside = live[i % live.size()]->transform();
    GameObject* g = Object::Instantiate(copy, beside.position() + Vector3{1.5f, 0, 1.5f}, beside.rotation(),
                                        beside.gameObject().parent());
    live.push_back(g->GetComponent<EnemyAI>());
  }
  for (EnemyAI* ai : live) {
    ai->playerObj = &player.gameObject();
    ai->huntPlayer = true;
    ai->InitializeSpawned();
  }
  return live;
}

void BM_LogicFrameOfTheLargestLevelWith30Enemies(benchmark::State& state) {
  const auto content = std::make_shared<const GameContent>(LoadGameContent(BenchContentFolder()));
  const auto [mode, index] = LargestLevel(content->levels);
  auto store = PrefsStore::OpenInMemory();
  ProcessStart::ResetAll();
  PlayerPrefs::Use(store.get());
  PlayerPrefs::SetInt(StoredKeys::Mode, mode);
  GlobalScripts::CurrLevelIndex = index;
  Engine engine;
  RegisterScenes(engine, content);
  engine.Boot(3);
  engine.Step(1.0 / 60);
  GameDialogs::instance->StartGame();
  engine.Step(1.0 / 60);
  PlayerBody* player = FindObjectOfType<PlayerBody>();
  const std::vector<EnemyAI*> enemies = RaiseTheLevel(*player);
  // A while into the fight first, so the frames measured are the steady ones.
  for (int i = 0; i < 120; ++i) {
    player->hitPoints = player->maximumHitPoints = 1e9f;
    engine.Step(1.0 / 60);
  }
  double totalNs = 0;
  for (auto _ : state) {
    player->hitPoints = 1e9f;  // the player stands for the whole run
    const auto start = std::chrono::steady_clock::now();
    engine.Step(1.0 / 60);
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(ns / 1e9);
    totalNs += ns;
  }
  int alive = 0;
  for (EnemyAI* ai : enemies) alive += ai->state != EnemyAI::State::Dead;
  PlayerPrefs::Use(nullptr);
  state.counters["budget_ratio"] = totalNs / static_cast<double>(state.iterations()) / kBudgetNs;
  state.counters["enemies"] = alive;
  state.counters["mode"] = mode;
  state.counters["level"] = index;
}
BENCHMARK(BM_LogicFrameOfTheLargestLevelWith30Enemies)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
