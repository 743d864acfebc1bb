/*
 * Releases a set number of enemies at random from a list of templates, paced by game time. Update
 * decides when the next one is due and picks its template; SpawnNPC copies it, sets up the enemy
 * AI and then moves the clock and the count on. Npcs remembers who was released, and
 * UnregisterSpawnedNPC uses it to count an enemy towards a wave once.
 */
#include "mission/NPCSpawner1.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "kit/EnemyAI.h"
#include "kit/EnemySpawner.h"
#include "kit/WaveManager.h"
#include "kit/WaypointGroup.h"
#include "mission/MissionRandom.h"

void NPCSpawner1::Start() {
  // With the default delay of 30 the due time is -994, already past on the first frame.
  spawnTime = -1024;  // the first spawn is due at once
}

void NPCSpawner1::Update() {
  // Counts releases, not living enemies, so a death makes no room for another.
  if (spawnedNpcAmt >= NpcsToSpawn) return;
  if (!(Time::time > spawnTime + spawnDelay)) return;
  // An empty template list is a scene mistake; it spawns nothing rather than reading past the
  // end of the list.
  pickedNpc = NPCs.empty() ? nullptr : NPCs[static_cast<std::size_t>(MissionRandom().Range(0, static_cast<int>(NPCs.size())))];
  SpawnNPC();
}

void NPCSpawner1::SpawnNPC() {
  // Leaves clock and count untouched, so Update tries again on the next frame.
  if (!pickedNpc) return;
  GameObject* copy = Object::Instantiate(*pickedNpc, transform().position(), transform().rotation());
  NPCInstance = copy;
  Logging::Log("Enemy Name :" + copy->name);
  EnemyAI* ai = copy->GetComponentInChildren<EnemyAI>(true);
  if (ai) {
    Npcs.push_back(ai);
    ai->spawner = GetComponent<EnemySpawner>();
    // Switches hunting on but not off: a template that hunts by itself keeps doing so.
    if (huntPlayer) ai->huntPlayer = true;
    ai->spawned = true;
    ai->waypointGroup = waypointGroup;
    ai->firstWaypoint = firstWaypoint;
    ai->walkOnPatrol = false;
    ai->standWatch = false;
    ai->InitializeSpawned();
  }
  spawnTime = Time::time;
  if (ai && huntPlayer && ai->playerObj) ai->GoToPosition(ai->playerObj->transform().position(), true);
  // A copy without an EnemyAI uses up a release as well.
  ++spawnedNpcAmt;
}

void NPCSpawner1::UnregisterSpawnedNPC(EnemyAI* NpcAI) {
  const auto it = std::find(Npcs.begin(), Npcs.end(), NpcAI);
  // A second report for the same enemy ends here and can't raise killedNpcs twice.
  if (it == Npcs.end()) return;
  Npcs.erase(it);
  if (!waveManager || !waveManager->enabled()) return;
  waveManager->killedNpcs += 1;
  // The mark is the wave manager's own NpcsToSpawn, not this spawner's.
  if (waveManager->killedNpcs >= waveManager->NpcsToSpawn) StartCoroutine(waveManager->StartWave());
}

const FieldTable& NPCSpawner1::Fields() {
  using C = NPCSpawner1;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Static("instance", &C::instance)
      .Field("waveManager", &C::waveManager)
      .Field("pickedNpc", &C::pickedNpc)
      .Settable("spawnDelay", &C::spawnDelay)
      .Field("spawnTime", &C::spawnTime)
      .Field("NPCInstance", &C::NPCInstance)
      .Field("Npcs", &C::Npcs)
      .Field("waypointGroup", &C::waypointGroup)
      .Field("firstWaypoint", &C::firstWaypoint)
      .Field("huntPlayer", &C::huntPlayer)
      .Settable("NpcsToSpawn", &C::NpcsToSpawn)
      .Field("spawnedNpcAmt", &C::spawnedNpcAmt)
      .Field("NPCs", &C::NPCs)
      .Field("timeLeft", &C::timeLeft)
      .Field("AIcomponent", &C::AIcomponent)
      .Field("pauseSpawning", &C::pauseSpawning);
  return table;
}
