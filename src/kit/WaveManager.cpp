#include "kit/WaveManager.h"

#include "kit/EnemySpawner.h"
#include "kit/KitRandom.h"

void WaveManager::Start() {
  SpawnWave();
}

Routine WaveManager::StartWave() {
  const int wave = waveNumber;
  const Ref<WaveManager> self(this);  // the routine runs on a spawner and may outlive this manager
  co_await WaitForSeconds{waveDelay};
  // A kill counted after the wave was already over starts a second pause; only the first one
  // brings the next wave.
  if (!self || waveNumber != wave) co_return;
  SpawnWave();
}

void WaveManager::SpawnWave() {
  if (waveCount > 0 && waveNumber >= waveCount) return;
  waveNumber += 1;
  killedNpcs = 0;
  int total = 0;
  const int perSpawner = npcsPerSpawner + (waveNumber - 1);
  for (EnemySpawner* spawner : spawners) {
    if (!spawner || spawner->npcPrefabs.empty()) continue;
    const int kinds = static_cast<int>(spawner->npcPrefabs.size());
    for (int i = 0; i < perSpawner; ++i)
      if (spawner->SpawnNpc(static_cast<std::size_t>(KitRandom().Range(0, kinds)))) ++total;
  }
  NpcsToSpawn = total;
}
