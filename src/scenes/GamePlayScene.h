#pragma once

class Scene;
struct GameContent;

// "GamePlay": every level of every mode, the player, the mission's controllers and its screen.
// The level manager picks the level to play when the scene goes live.
void BuildGamePlayScene(Scene& scene, const GameContent& content);
