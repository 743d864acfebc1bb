#pragma once

#include <memory>

#include "engine/core/Prefab.h"

class Camera;
class GameObject;
class LevelManger;
class ObjectiveHandler;
class Scene;
class TimeController;
struct LevelSet;

// Every level of the four modes as the mission scene holds them: a switched-off root per level
// (its enemies with their routes, objective zones, checkpoints and intro), a start marker, and
// the records the level manager, the objectives and the countdown read.
struct LevelWiring {
  LevelManger* manager = nullptr;
  ObjectiveHandler* objectives = nullptr;
  TimeController* timer = nullptr;
  Camera* camera = nullptr;  // the player's, for intros that turn it
  int storedMode = 0;        // whose objective lists the handler gets (it holds one per index)
  std::shared_ptr<const Prefab> cash;  // what a counted kill drops; none drops nothing
};

void BuildMissionLevels(Scene& scene, const LevelSet& levels, const LevelWiring& wiring);
