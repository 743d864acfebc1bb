#pragma once

#include <memory>

class Engine;
struct GameContent;

// The game's scenes in build order: 0 "Start", 1 "MainMenu", 2 "WeaponSlection", 3 "GamePlay",
// 4 "Training". The builders keep the content for the whole run.
void RegisterScenes(Engine& engine, std::shared_ptr<const GameContent> content);

// The named state that tools read and set (see the automation console's state.get), beyond
// what the holders of statics name themselves at a fresh launch (ProcessStart::ResetAll).
void RegisterGameState();
