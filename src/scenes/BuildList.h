#pragma once

class Engine;

// The game's scenes in build order: 0 "Start", 1 "MainMenu", 2 "WeaponSlection", 3 "GamePlay",
// 4 "Training".
void RegisterScenes(Engine& engine);

// The named state that tools read and set (see the automation console's state.get).
void RegisterGameState();

// Every static holder back to how a fresh launch finds it.
void ResetStaticsForProcessStart();
