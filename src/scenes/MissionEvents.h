#pragma once

class GameDialogs;
class GameObject;
class LevelManger;
class Scene;
class UiTexts;
struct LevelSet;

// What the mission's events are hung on: the player, its camera, the header they show messages
// and buttons in, the dialogs (their pause panel and touch controls), the level manager (its
// environment templates) and the level being played.
struct MissionEventsWiring {
  GameObject* player = nullptr;        // the player's root
  GameObject* playerCamera = nullptr;  // the object carrying its camera
  GameObject* header = nullptr;        // shown from the play button on
  GameDialogs* dialogs = nullptr;
  LevelManger* manager = nullptr;
  int storedMode = 0;
  int levelIndex = 0;
};

// The mission's events from content/levels.json "missionEvents": the alarm controller with its
// siren and its off button, the frame-time overlay (switched on by DeveloperOptions), the parachute drop, jump and climbing-edge
// triggers and dead animals in their levels, radars turning on the environments' pieces, and the
// touch controls hidden while the pause panel is up. Built after the levels and the panels.
void BuildMissionEvents(Scene& scene, const LevelSet& levels, const UiTexts& texts, const MissionEventsWiring& w);
