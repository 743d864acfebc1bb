#include "mission/TrainingGameManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Show.h"
#include "game/StoredKeys.h"
#include "kit/TouchLookPad.h"

TrainingGameManager::TrainingGameManager() {
  Expose("DiaPause", &TrainingGameManager::DiaPause);
  Expose("Resume", &TrainingGameManager::Resume);
  Expose("Home", &TrainingGameManager::Home);
  Expose("Sound", &TrainingGameManager::Sound);
  Expose("OnSensitivityValueChange", &TrainingGameManager::OnSensitivityValueChange);
}

void TrainingGameManager::Awake() {
  // A pause left through Home (here or in a mission) stops the game; the range must open running
  // however it was reached, as it has no pause panel shown to resume from.
  Time::timeScale = 1;
  if (Enviroment)
    Object::Instantiate(*Enviroment, {kEnviromentX, kEnviromentY, kEnviromentZ},
                        Quaternion::identity());
}

TouchLookPad* TrainingGameManager::LookPad() const {
  return Sensitivity ? Sensitivity->GetComponent<TouchLookPad>() : nullptr;
}

void TrainingGameManager::DiaPause() {
  Time::timeScale = 0;
  Show(pausePanel, true);
}

void TrainingGameManager::Resume() {
  Time::timeScale = 1;
  Show(pausePanel, false);
}

// The game speed is left as it is: the menu sets it back when it opens.
void TrainingGameManager::Home() {
  SceneManager::LoadScene("MainMenu");
}

void TrainingGameManager::Sound(bool on) {
  AudioListener::volume = on ? 1.f : 0.f;
  PlayerPrefs::SetInt(StoredKeys::Volume, on ? 1 : 0);
}

void TrainingGameManager::OnSensitivityValueChange(float value) {
  if (TouchLookPad* pad = LookPad()) pad->smoothing = value;
}

const FieldTable& TrainingGameManager::Fields() {
  using C = TrainingGameManager;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("Enviroment", &C::Enviroment)
      .Field("pausePanel", &C::pausePanel)
      .Field("controls", &C::controls)
      .Field("Sensitivity", &C::Sensitivity)
      .Field("toggleButton", &C::toggleButton);
  return table;
}
