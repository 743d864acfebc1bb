#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

class EnemyAI;
class WaveManager;
class WaypointGroup;

class FieldTable;

// A timed spawner: releases `NpcsToSpawn` enemies, one every `spawnDelay` seconds of game time
// (the first at once), each a random pick from `NPCs`, and hands each to the kit's enemy AI.
// Dead spawned enemies report to the kit's own spawner on the same object, as the kit expects.
class NPCSpawner1 : public Component {
 public:
  // What tools read by name, "NPCSpawner1.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  static inline NPCSpawner1* instance = nullptr;  // declared for scene events; nothing reads it

  WaveManager* waveManager = nullptr;  // optional: counts unregistered enemies for its waves
  std::shared_ptr<const Prefab> pickedNpc;  // the template of the next spawn
  float spawnDelay = 30;
  double spawnTime = -1024;
  GameObject* NPCInstance = nullptr;  // the enemy spawned last
  std::vector<EnemyAI*> Npcs;         // released and not unregistered; only compared, never followed
  WaypointGroup* waypointGroup = nullptr;
  int firstWaypoint = 1;
  bool huntPlayer = false;
  int NpcsToSpawn = 5;
  int spawnedNpcAmt = 0;
  // The templates; a spawner with none spawns nothing (the scene loader refuses one).
  std::vector<std::shared_ptr<const Prefab>> NPCs;
  // Declared for the scene; the spawner's behaviour reads none of them.
  float timeLeft = 0;
  EnemyAI* AIcomponent = nullptr;
  bool pauseSpawning = false;

  void Start() override;
  void Update() override;

  void UnregisterSpawnedNPC(EnemyAI* NpcAI);

 private:
  void SpawnNPC();
};
