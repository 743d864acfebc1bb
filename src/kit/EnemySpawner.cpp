#include "kit/EnemySpawner.h"
EnemyAI* EnemySpawner::SpawnNpc(std::size_t) { return nullptr; }
void EnemySpawner::UnregisterSpawnedNPC(EnemyAI*) {}
