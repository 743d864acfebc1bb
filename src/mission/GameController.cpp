/*
 * Applies the stored sound switch as the controller wakes and stops the level's alarm on request,
 * publishing itself through a static pointer.
 */
#include "mission/GameController.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldTable.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/StoredKeys.h"

GameController::GameController() { Expose("TurnOffAlarm", &GameController::TurnOffAlarm); }

GameController::~GameController() {
  // If a newer controller has already stored itself, its pointer must survive this one's
  // destruction.
  if (Instance == this) Instance = nullptr;
}

void GameController::Awake() {
  Instance = this;
  // A switch never written leaves the volume as the scene found it.
  if (PlayerPrefs::HasKey(StoredKeys::Volume))
    AudioListener::volume = PlayerPrefs::GetInt(StoredKeys::Volume) == 1 ? 1.f : 0.f;
}

void GameController::TurnOffAlarm() {
  // The flag drops before the source is stopped, so a second call does nothing.
  if (!isAlarmedOn) return;
  isAlarmedOn = false;
  if (alarmAudioSource) alarmAudioSource->Stop();
}

const FieldTable& GameController::Fields() {
  using C = GameController;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("mainCamera", &C::mainCamera)
      .Static("Instance", &C::Instance)
      .Field("alarmAudioSource", &C::alarmAudioSource)
      .Field("isAlarmedOn", &C::isAlarmedOn);
  return table;
}
