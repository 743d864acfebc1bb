#include "kit/WaveManager.h"
void WaveManager::Start() {}
Routine WaveManager::StartWave() { co_return; }
void WaveManager::SpawnWave() {}
