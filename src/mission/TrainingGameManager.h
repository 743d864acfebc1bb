#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

class TouchLookPad;

class FieldTable;

// The training ground's manager: places the range's scenery when the scene is created and runs
// its pause panel (pause, resume, home, sound, look sensitivity).
class TrainingGameManager : public Component {
 public:
  // What tools read by name, "TrainingGameManager.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  TrainingGameManager();

  // Where the range is copied into the scene.
  static constexpr float kEnviromentX = -247, kEnviromentY = 0, kEnviromentZ = 51;

  std::shared_ptr<const Prefab> Enviroment;  // the training scenery
  GameObject* pausePanel = nullptr;
  GameObject* controls = nullptr;      // the on-screen controls' root; not read
  GameObject* Sensitivity = nullptr;   // carries the touch look pad
  GameObject* toggleButton = nullptr;  // the sound toggle; not read

  void Awake() override;  // the game running, the scenery copied in

  void DiaPause();
  void Resume();
  void Home();
  void Sound(bool on);
  void OnSensitivityValueChange(float value);

 private:
  TouchLookPad* LookPad() const;
};
