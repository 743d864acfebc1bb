/*
 * Assembles the mission scene in one pass and wires its parts to each other by pointer. The
 * controllers are created first, empty, and gathered in a MissionControllers; the steps after that
 * fill in their fields with scenery, environment prefabs, the player, panels and music. Later
 * steps read what earlier ones stored, so the order in BuildGamePlayScene matters: the player
 * before the levels, and the panels before the look control and the events. The mode and level to
 * play come from PlayerPrefs and GlobalScripts, which must be set before the scene is built.
 */
#include "scenes/GamePlayScene.h"

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GlobalScripts.h"
#include "game/StoredKeys.h"
#include "kit/KitPrefabs.h"
#include "kit/KitSettings.h"
#include "kit/LookControl.h"
#include "kit/PlayerBody.h"
#include "kit/TouchLookPad.h"
#include "mission/EnemiesFinder.h"
#include "mission/GameDialogs.h"
#include "mission/LevelManger.h"
#include "mission/MissionHooks.h"
#include "mission/ObjectiveHandler.h"
#include "mission/ObjectiveSights.h"
#include "mission/PlayerWeapons.h"
#include "mission/TimeController.h"
#include "scenes/CashPickup.h"
#include "scenes/DeathView.h"
#include "scenes/GameContent.h"
#include "scenes/MissionLevels.h"
#include "scenes/MissionEvents.h"
#include "scenes/MissionPanels.h"
#include "scenes/PlayerArsenal.h"
#include "scenes/ScenePieces.h"
#include "scenes/UiKit.h"

namespace {

// The controllers come first among the roots: the objectives must be awake with their level
// before a level's intro starts them.
MissionControllers Controllers(Scene& scene) {
  GameObject* root = scene.CreateRoot("Mission");
  // The weapons field is not filled here: its object belongs to the player, so BuildGamePlayScene
  // sets it once the player is built.
  MissionControllers c;
  c.objectives = root->AddChild("ObjectiveHandler")->AddComponent<ObjectiveHandler>();
  GameObject* dialogs = root->AddChild("GameDialogs");
  c.dialogs = dialogs->AddComponent<GameDialogs>();
  dialogs->AddComponent<AudioSource>();
  c.timer = root->AddChild("TimeController")->AddComponent<TimeController>();
  GameObject* levels = root->AddChild("LevelManger");
  c.levels = levels->AddComponent<LevelManger>();
  levels->AddComponent<AudioSource>();  // the briefing's key strokes
  return c;
}

SkyMaterial Sky(const SkyData& d) { return {d.material, d.top, d.horizon}; }

// The sky and fog a level keeps when its set-up leaves them alone.
void SceneLook(const LevelSet& levels) {
  // The third environment lends its sky as the default. The environments are a fixed array of
  // three, so the index is in range.
  RenderSettings::skybox = Sky(levels.environments[2].sky);
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.62f, 0.66f, 0.70f, 1};
  RenderSettings::fogDensity = 0.008f;
}

// The manager gets its landmarks by piece name, so renaming "mountain", "container1" or
// "container2" in the content leaves that field unset without an error here.
void Scenery(Scene& scene, const LevelSet& levels, LevelManger& manager) {
  GameObject* root = scene.CreateRoot("Scenery");
  for (const PieceData& p : levels.scenery) {
    GameObject* g = AddPiece(root, p);
    if (p.name == "mountain") manager.mountain = g;
    if (p.name == "container1") manager.container1 = g;
    if (p.name == "container2") manager.container2 = g;
  }
  // The environments are handed over as prefabs, not placed. Enviroments and skyBox grow together,
  // so one template index picks a place and its matching sky.
  for (const EnvironmentData& e : levels.environments) {
    manager.Enviroments.push_back(EnvironmentPrefab(e));
    manager.skyBox.push_back(Sky(e.sky));
  }
}

PlayerRig Player(Scene& scene, LevelManger& manager, const ShopCatalog& shop) {
  GameObject* root = scene.CreateRoot("Player");
  PlayerRig rig = BuildArsenal(*root, KitSettings::Current(), shop);
  rig.body->levelIndex = GlobalScripts::CurrLevelIndex;
  manager.fpsPlayer = root;
  return rig;
}

// Two looping sources on separate roots. The dialogs are given only the music's object, so
// switching gamePlaysound off or on leaves the ambience alone.
void Sounds(Scene& scene, GameDialogs& dialogs) {
  auto* ambience = scene.CreateRoot("Sound")->AddComponent<AudioSource>();
  ambience->clip = AudioClipLibrary::Get("mission_ambience");
  ambience->loop = true;
  ambience->playOnAwake = true;
  GameObject* music = scene.CreateRoot("gamePlaysound");
  auto* source = music->AddComponent<AudioSource>();
  source->clip = AudioClipLibrary::Get("menu_music");
  source->loop = true;
  source->playOnAwake = true;
  dialogs.gamePlaysound = music;
}

}  // namespace

void BuildGamePlayScene(Scene& scene, const GameContent& content) {
  InstallMissionHooks();
  SceneLook(content.levels);
  MissionControllers c = Controllers(scene);
  Scenery(scene, content.levels, *c.levels);
  const PlayerRig rig = Player(scene, *c.levels, content.shop);
  // The cast is unchecked: BuildArsenal has to make the holder a PlayerWeapons. It must be set
  // before BuildMissionPanels, which receives the controllers.
  c.weapons = static_cast<PlayerWeapons*>(rig.holder);
  scene.CreateRoot("EnemiesFinder")->AddComponent<EnemiesFinder>();
  scene.CreateRoot("ObjectiveSights")->AddComponent<ObjectiveSights>();
  scene.CreateRoot("DeathView")->AddComponent<DeathView>();
  // The camera comes from the rig, so the player is built first. The shared pointer keeps the one
  // cash pickup prefab alive after this function returns, for as long as a holder needs it.
  BuildMissionLevels(scene, content.levels,
                     {c.levels, c.objectives, c.timer, rig.camera, PlayerPrefs::GetInt(StoredKeys::Mode),
                      std::make_shared<const Prefab>(CashPickupPrefab())});
  GameObject* canvas = UiKit::Canvas(scene.CreateRoot("Canvas"));
  BuildMissionPanels(canvas, c, content.texts);
  // The sensitivity the dialogs give the look pad is the one the camera turns at.
  if (rig.look && c.dialogs->Sensitivity) rig.look->lookPad = c.dialogs->Sensitivity->GetComponent<TouchLookPad>();
  // HeaderThingsCanvas is read at this moment and passed on as a plain value, so the panels must
  // have been built by now; a canvas assigned later would not reach the events.
  BuildMissionEvents(scene, content.levels, content.texts,
                     {rig.root, rig.cameraObj, c.dialogs->HeaderThingsCanvas, c.dialogs, c.levels,
                      PlayerPrefs::GetInt(StoredKeys::Mode), GlobalScripts::CurrLevelIndex});
  Sounds(scene, *c.dialogs);
}
