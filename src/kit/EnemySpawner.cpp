/*
 * Releases enemies from a prefab list and holds them in Npcs until they are unregistered. Each
 * removal of a listed enemy counts as a kill, and reaching the wave manager's number starts
 * StartWave as a coroutine on this spawner.
 */
#include "kit/EnemySpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "kit/EnemyAI.h"
#include "kit/WaveManager.h"

EnemyAI* EnemySpawner::SpawnNpc(std::size_t prefabIndex) {
  if (prefabIndex >= npcPrefabs.size() || !npcPrefabs[prefabIndex]) return nullptr;
  GameObject* copy =
      Object::Instantiate(*npcPrefabs[prefabIndex], transform().position(), transform().rotation());
  EnemyAI* ai = copy ? copy->GetComponentInChildren<EnemyAI>(true) : nullptr;
  if (!ai) return nullptr;
  // Set before InitializeSpawned runs, so it finds them in place.
  ai->spawner = this;
  ai->waypointGroup = waypointGroup;
  ai->firstWaypoint = firstWaypoint;
  ai->huntPlayer = huntPlayer;
  ai->InitializeSpawned();
  Npcs.push_back(ai);
  return ai;
}

void EnemySpawner::UnregisterSpawnedNPC(EnemyAI* npc) {
  const auto it = std::find(Npcs.begin(), Npcs.end(), npc);
  // An enemy unregistered twice counts once.
  if (it == Npcs.end()) return;
  Npcs.erase(it);
  if (!waveManager || !waveManager->enabled()) return;
  waveManager->killedNpcs += 1;
  if (waveManager->killedNpcs >= waveManager->NpcsToSpawn) StartCoroutine(waveManager->StartWave());
}
