/*
 * Connects the game's content and state to the engine. RegisterScenes hands the engine one
 * deferred builder per scene, all sharing the same content, and a hook that clears the kit's
 * callbacks on unload. RegisterGameState publishes engine and device values under fixed names,
 * then lets each game area add its own fields.
 */
#include "scenes/BuildList.h"

#include <string>
#include <utility>

#include "engagement/EngagementFields.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/StateRegistry.h"
#include "engine/core/Time.h"
#include "frontend/FrontendFields.h"
#include "kit/KitHooks.h"
#include "kit/KitSettings.h"
#include "mission/MissionFields.h"
#include "mission/TimeController.h"
#include "placements/PlacementFields.h"
#include "scenes/GameContent.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/StartScene.h"
#include "scenes/TrainingScene.h"
#include "scenes/WeaponShopScene.h"
#include "sdk/Device.h"

void RegisterScenes(Engine& engine, std::shared_ptr<const GameContent> content) {
  // Dereferences content at once, so the pointer must not be null.
  KitSettings::Use(content->kit);
  // The kit's hooks are filled by the builder of the scene that uses them; none may outlive it.
  engine.sceneUnloaded.push_back([] { KitHooks::ResetForSceneTeardown(); });
  // Each lambda holds its own shared_ptr copy, so the content outlives the caller's pointer. The
  // order of the calls sets the build index: GamePlay is added fourth and gets index 3, and a
  // scene inserted earlier would shift it.
  engine.AddScene("Start", [content](Scene& s) { BuildStartScene(s, *content); });
  engine.AddScene("MainMenu", [content](Scene& s) { BuildMainMenuScene(s, *content); });
  engine.AddScene("WeaponSlection", [content](Scene& s) { BuildWeaponShopScene(s, *content); });
  engine.AddScene("GamePlay", [content](Scene& s) { BuildGamePlayScene(s, *content); });
  engine.AddScene("Training", [content](Scene& s) { BuildTrainingScene(s, *content); });
}

void RegisterGameState() {
  // RegisterFloat takes the variable's address, while the Register calls below pass a getter that
  // computes the value when it is run.
  StateRegistry::RegisterFloat("Time.timeScale", &Time::timeScale);
  StateRegistry::Register("Time.time", [] { return StateValue{Time::time}; });
  StateRegistry::Register("Time.unscaledTime", [] { return StateValue{Time::unscaledTime}; });
  StateRegistry::Register("Time.frameCount", [] { return StateValue{Time::frameCount}; });
  // Widened from its own type to one that StateValue is built from here, as memoryMB is below.
  StateRegistry::Register("AudioListener.volume", [] { return StateValue{static_cast<double>(AudioListener::volume)}; });
  StateRegistry::Register("Device.reachable", [] { return StateValue{Device::reachable()}; });
  StateRegistry::Register("Device.memoryMB", [] { return StateValue{static_cast<long long>(Device::memoryMB())}; });
  StateRegistry::Register("Device.lastOpenedUrl", [] { return StateValue{Device::lastOpenedUrl()}; });

  StateRegistry::Register("RenderSettings.skybox", [] { return StateValue{RenderSettings::skybox.name}; });
  StateRegistry::RegisterFloat("RenderSettings.fogDensity", &RenderSettings::fogDensity);
  // Given as text rather than as a Color.
  StateRegistry::Register("RenderSettings.fogColor", [] { return StateValue{HtmlString(RenderSettings::fogColor)}; });
  RegisterFrontendFields();
  RegisterMissionFields();
  RegisterPlacementFields();
  RegisterEngagementFields();
}
