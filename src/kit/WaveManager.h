#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class EnemySpawner;

// Waves of enemies from the spawners: when every enemy of a wave is killed, the next wave
// comes after a pause, one more enemy per spawner each time.
class WaveManager : public Component {
 public:
  std::vector<EnemySpawner*> spawners;
  int waveNumber = 0;
  int killedNpcs = 0;        // of the current wave
  int NpcsToSpawn = 0;       // enemies in the current wave
  int npcsPerSpawner = 1;    // in the first wave
  float waveDelay = 5;       // seconds of game time between waves
  int waveCount = 0;         // waves in all; 0 keeps them coming

  void Start() override;
  // The waiting routine that starts the next wave after the pause.
  Routine StartWave();
  void SpawnWave();
};
