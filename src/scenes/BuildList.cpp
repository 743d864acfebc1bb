#include "scenes/BuildList.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/StateRegistry.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "scenes/PlaceholderStartScene.h"
#include "sdk/Device.h"

void RegisterScenes(Engine& engine) {
  engine.AddScene("Start", BuildPlaceholderStartScene);
  // Filled in as the front end, the mission and the training ground arrive.
  engine.AddScene("MainMenu", nullptr);
  engine.AddScene("WeaponSlection", nullptr);
  engine.AddScene("GamePlay", nullptr);
  engine.AddScene("Training", nullptr);
}

void RegisterGameState() {
  StateRegistry::RegisterFloat("Time.timeScale", &Time::timeScale);
  StateRegistry::Register("Time.time", [] { return StateValue{Time::time}; });
  StateRegistry::Register("Time.unscaledTime", [] { return StateValue{Time::unscaledTime}; });
  StateRegistry::Register("Time.frameCount", [] { return StateValue{Time::frameCount}; });
  StateRegistry::Register("AudioListener.volume", [] { return StateValue{static_cast<double>(AudioListener::volume)}; });
  StateRegistry::Register("Device.reachable", [] { return StateValue{Device::reachable()}; });
  StateRegistry::Register("Device.memoryMB", [] { return StateValue{static_cast<long long>(Device::memoryMB())}; });
}

void ResetStaticsForProcessStart() {
  Time::ResetForProcessStart();
  Input::ResetForProcessStart();
  Random::ResetForProcessStart();
  AudioListener::ResetForProcessStart();
  AudioClipLibrary::ResetForProcessStart();
  StateRegistry::ResetForProcessStart();
  Device::ResetForProcessStart();
  PlayerPrefs::ResetForProcessStart();
}
