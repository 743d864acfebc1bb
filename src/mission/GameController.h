#pragma once

#include "engine/core/Component.h"

class AudioSource;

class FieldTable;

// The level's alarm, and the sound switch applied as the scene is created. Also where the kit's
// weapon pickups find the player's camera.
class GameController : public Component {
 public:
  // What tools read by name, "GameController.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  GameController();
  ~GameController() override;

  GameObject* mainCamera = nullptr;
  static inline GameController* Instance = nullptr;
  AudioSource* alarmAudioSource = nullptr;
  bool isAlarmedOn = false;  // set by the scene on levels whose alarm sounds

  void Awake() override;
  void TurnOffAlarm();
};
