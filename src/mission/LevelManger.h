#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Routine.h"

class Text;

class FieldTable;

// Sets the mission scene up for the chosen mode and level (scenery copy, sky, fog, the level's
// root, the player's start), types the briefing letter by letter in real time, and keeps the
// enemy counter (left over total) on screen.
//
// The level arrays are named as the scene has always had them, not by mode: mode 1 uses the
// ones ending in 5, mode 3 those ending in 4, mode 4 those without a number.
class LevelManger : public Component {
 public:
  // What tools read by name, "LevelManger.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  LevelManger();
  ~LevelManger() override;

  static inline LevelManger* Inatance = nullptr;

  std::vector<GameObject*> ActiveLevels2;  // mode 2 level roots, by level index
  std::vector<GameObject*> ActiveLevels4;  // mode 3
  std::vector<GameObject*> ActiveLevels5;  // mode 1
  std::vector<GameObject*> activeLevel;    // mode 4
  std::vector<GameObject*> PlayerposMode2;  // start markers, same order
  std::vector<GameObject*> PlayerposMode4;
  std::vector<GameObject*> PlayerposMode5;
  std::vector<GameObject*> PlayerpositionActive;
  std::vector<std::shared_ptr<const Prefab>> Enviroments;  // templates 0, 1, 2
  GameObject* mountain = nullptr;
  GameObject* container1 = nullptr;
  GameObject* container2 = nullptr;
  std::vector<SkyMaterial> skyBox;  // sky i belongs to template i
  GameObject* fpsPlayer = nullptr;
  GameObject* controls = nullptr;
  Text* textStatment = nullptr;
  Text* texttarget = nullptr;
  int remainder = 0;
  int totalenemies = 0;
  bool totalcheck = false;
  bool stoptext = false;
  int i = 0;
  std::string missionStatement;
  float letterPause = 0.2f;
  float StartTime = 0.5f;
  std::shared_ptr<AudioClip> keyStroke;
  Text* missionText = nullptr;
  std::string message;
  // The briefings by level index; the last one serves every later level.
  std::vector<std::string> missionStatements;

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnLevel();

  // The briefing for a level index.
  std::string StatementFor(int levelIndex) const;

 private:
  void SetUpMode(int mode);
  void SetUpPlace(int mode, const std::vector<GameObject*>& levels, const std::vector<GameObject*>& markers);
  void CopyEnvironment(int environment);
  void PlacePlayer(const std::vector<GameObject*>& markers, bool logRotation);
  void SwitchLevelOn(const std::vector<GameObject*>& levels);
  Routine TypeIn();
};
