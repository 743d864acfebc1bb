#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

class EnemyAI;
class WaveManager;
class WaypointGroup;

// The kit's own spawner: it keeps the enemies it released and hears of their deaths, which it
// counts for the wave manager. It can release enemies itself, for waves.
class EnemySpawner : public Component {
 public:
  std::vector<EnemyAI*> Npcs;
  WaveManager* waveManager = nullptr;
  std::vector<std::shared_ptr<const Prefab>> npcPrefabs;  // owned: they live as long as it
  WaypointGroup* waypointGroup = nullptr;
  int firstWaypoint = 0;
  bool huntPlayer = true;

  // Releases one enemy from the prefab list at the spawner's place.
  EnemyAI* SpawnNpc(std::size_t prefabIndex);
  // Forgets a released enemy and counts it as killed for the wave manager.
  void UnregisterSpawnedNPC(EnemyAI* npc);
};
