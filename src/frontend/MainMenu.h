#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class FieldTable;

// The main-menu scene's controller: title, mode panel, settings and exit dialog. It opens the
// modes from the progress of mode 4, records the chosen mode and leads on to level selection,
// the shop and the training ground.
class MainMenu : public Component {
 public:
  // What tools read by name, "MainMenu.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  MainMenu();
  ~MainMenu() override;

  GameObject* mainMenu = nullptr;      // title panel
  GameObject* lvlSelection = nullptr;  // level-selection panel
  GameObject* dialogexit = nullptr;
  GameObject* Setting = nullptr;  // settings panel
  std::shared_ptr<AudioClip> buttonSound;
  GameObject* modePanel = nullptr;
  GameObject* AlertPanel1 = nullptr;
  GameObject* AlertPanel2 = nullptr;
  GameObject* AlertPanel3 = nullptr;
  GameObject* LaunchMission = nullptr;
  // Modes 1 to 4 in order; child 0 is the selection highlight, child 1 the lock icon.
  std::vector<GameObject*> modeButtons;
  // True when mode 1, 2 or 3 is open, whatever the names say.
  bool lock1 = false;
  bool lock2 = false;
  bool lock3 = false;

  static inline MainMenu* instance = nullptr;

  void Start() override;

  void modePlay();
  void modeBack();
  void SelectMode(int index);
  void AlertOff1();
  void AlertOff2();
  void AlertOff3();
  void ModesOff();
  void ModesOn();
  void Store();
  void Training();
  void SettingButton();
  void SettingClose();
  void Sound(bool isOn);
  void OnSensitivityValueChange(float value);
  void Exit();
  void ButtonYes();
  void ButtonNo();
  void FeedBack();
  void moreapps();
  void Spinner();

 private:
  void Click();
  void AlertOff(GameObject* alert);
  bool ModeOpen(int index) const;
};
