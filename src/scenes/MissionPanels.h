#pragma once

class GameDialogs;
class GameObject;
class LevelManger;
class ObjectiveHandler;
class PlayerWeapons;
class TimeController;
class UiTexts;

// The mission's screen: header with the countdown and enemy counter, pause button, touch-controls
// root, weapon panel and grenade count, head-shot flash, checkpoint box, time-up banner, fade
// overlay, success statement, and the briefing, pause, success, failure and next-level panels,
// wired into the mission's components.
struct MissionControllers {
  GameDialogs* dialogs = nullptr;
  LevelManger* levels = nullptr;
  ObjectiveHandler* objectives = nullptr;
  TimeController* timer = nullptr;
  PlayerWeapons* weapons = nullptr;  // the player's inventory: weapon panel and grenade count
};

void BuildMissionPanels(GameObject* canvas, const MissionControllers& c, const UiTexts& texts);
