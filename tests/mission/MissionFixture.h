/*
 * Builds a small mission scene in memory and steps it frame by frame, so that a test can check one
 * mission rule at a time. A test hands Play a plan; the mode goes into the preferences and the
 * level into a global, then the engine boots and Build creates the scene from the stored plan.
 * Build also fills the public pointers through which tests reach the mission's components, so
 * these are null until Play has run. From then on time moves only when a test calls one of the
 * stepping helpers.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GlobalScripts.h"
#include "game/StoredKeys.h"
#include "kit/KitHooks.h"
#include "kit/TouchLookPad.h"
#include "mission/AutoType.h"
#include "mission/GameDialogs.h"
#include "mission/LevelManger.h"
#include "mission/ObjectiveHandler.h"
#include "mission/TimeController.h"

// The objectives of the one level a test plays: per objective its type and how many objects
// belong to it (enemies of a Kill objective).
struct ObjectivePlan {
  ObjectiveTypes type = ObjectiveTypes::Kill;
  int objects = 0;
  // Copied into the entry of each object that belongs to this objective.
  bool disableOnNext = false;
};

// What the small mission scene is made of. Every mode has `levels` level roots and start
// markers; the played level's objectives and the per-mode counters are given here.
struct MissionPlan {
  // From 1 to 4, the modes for which BuildLevels makes roots and markers.
  int mode = 4;
  // Counted from zero and must stay below `levels`, because it indexes a list resized to that
  // length.
  int level = 0;
  int levels = 45;
  std::vector<ObjectivePlan> objectives{{ObjectiveTypes::Kill, 3}};
  // Not derived from `objectives`: a plan that changes the number of enemies usually has to set
  // this too.
  int counter = 3;  // every mode's counter at every index
  // Sized for the default 45 levels; changing `levels` does not resize it.
  std::vector<int> timeLimits = std::vector<int>(45, 90);
};

// A mission scene built by hand with only the mission's components and plain objects, so a test
// sees one rule at a time: no kit, no content files. A fresh launch each; one at a time, so a
// table can play each row in a world of its own.
class MissionWorld {
 public:
  // The store is already open when this body runs. Preferences must point at it before Play writes
  // the mode, so nothing is read from or left in a player's real settings.
  MissionWorld() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
  }
  // Runs before the members are destroyed, so the preferences let go of the store while it still
  // exists. The hooks are process-wide, and those of one test would otherwise reach into the next.
  ~MissionWorld() {
    PlayerPrefs::Use(nullptr);
    KitHooks::ResetForProcessStart();
  }
  // The scene builder captures `this` and the preferences hold a raw pointer to the store, so a
  // world cannot be copied or moved.
  MissionWorld(const MissionWorld&) = delete;
  MissionWorld& operator=(const MissionWorld&) = delete;

  // Builds the scene for `plan` as "GamePlay" and runs its first frame.
  void Play(const MissionPlan& p) {
    // Stored first because Build reads the member, not the argument, when the engine runs the
    // builder.
    plan = p;
    PlayerPrefs::SetInt(StoredKeys::Mode, plan.mode);
    GlobalScripts::CurrLevelIndex = plan.level;
    engine.AddScene("GamePlay", [this](Scene& s) { Build(s); });
    engine.AddScene("MainMenu", nullptr);
    engine.Boot();
    engine.Step(kFrame);
  }

  void Frames(int n, double dt = kFrame) {
    for (int k = 0; k < n; ++k) engine.Step(dt);
  }
  // Whole frames until `seconds` of scaled game time have passed (the game must be running).
  void GameSeconds(double seconds) {
    // The tiny allowance absorbs rounding in the summed frame times: half a second is 30 frames,
    // and a sum just short of 0.5 must not cost a 31st.
    const double end = Time::time + seconds - 1e-9;
    // Scaled time stands still in a paused game; the guard then ends the loop after 100000 frames
    // instead of hanging, with the requested time not passed.
    for (int guard = 0; Time::time < end && guard < 100000; ++guard) engine.Step(kFrame);
  }
  void RealSeconds(double seconds) {
    // Measured in unscaled time, so the game's time scale does not change how many frames this
    // takes.
    const double end = Time::unscaledTime + seconds - 1e-9;
    while (Time::unscaledTime < end) engine.Step(kFrame);
  }
  // False for a null pointer, and also for an active panel under an inactive parent.
  bool Shown(const GameObject* g) const { return g && g->activeInHierarchy(); }
  bool Logged(std::string_view line) const { return Logging::Contains(line); }
  std::vector<std::string> Played() const { return AudioListener::Played(0); }

  static constexpr double kFrame = 1.0 / 60;

  // Declared before the engine, so it is destroyed after it.
  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
  MissionPlan plan;
  ObjectiveHandler* objectives = nullptr;
  GameDialogs* dialogs = nullptr;
  LevelManger* manager = nullptr;
  TimeController* timer = nullptr;
  // Keeps the plain objects made by BuildLevels, even if a test later puts another object into the
  // objective's own list.
  std::vector<std::vector<GameObject*>> objectiveObjects;  // by objective of the played level
  GameObject* player = nullptr;
  GameObject* sceneSound = nullptr;

 private:
  GameObject* Panel(GameObject* parent, const std::string& name, bool active) {
    GameObject* g = parent->AddChild(name);
    g->SetActive(active);
    return g;
  }
  Text* Label(GameObject* parent, const std::string& name) { return parent->AddChild(name)->AddComponent<Text>(); }

  void Build(Scene& s) {
    GameObject* root = s.CreateRoot("Mission");
    // The objectives come first, as in the game's scene.
    objectives = root->AddChild("Objectives")->AddComponent<ObjectiveHandler>();
    dialogs = root->AddChild("Dialogs")->AddComponent<GameDialogs>();
    dialogs->gameObject().AddComponent<AudioSource>();
    timer = root->AddChild("Timer")->AddComponent<TimeController>();
    manager = root->AddChild("Levels")->AddComponent<LevelManger>();
    // Needs the four components above, since it hands each of them its labels and panels.
    BuildPanels(root);
    BuildLevels(s);
    manager->missionStatements = {"zero", "one", "two", "three", "four", "five", "six", "later"};
    manager->letterPause = 0.2f;
    manager->StartTime = 0.5f;
    timer->timeToCompleteLevels = plan.timeLimits;
    // All four lists get the same value for every level, so a test need not know which list its
    // mode reads.
    objectives->Counter = objectives->Counter1 = objectives->Counter2 = objectives->Counter3 =
        std::vector<int>(plan.levels, plan.counter);
    sceneSound = s.CreateRoot("Sound");
    sceneSound->AddComponent<AudioSource>()->clip = AudioClipLibrary::Get("ambience");
  }

  void BuildPanels(GameObject* root) {
    GameObject* ui = root->AddChild("UI");
    GameDialogs& d = *dialogs;
    d.missionPanel = Panel(ui, "missionPanel", false);
    manager->missionText = Label(d.missionPanel, "missionText");
    d.successPanel = Panel(ui, "successPanel", false);
    d.LevelScore = Label(d.successPanel, "LevelScore");
    d.TotalScore = Label(d.successPanel, "TotalScore");
    d.headShots = Label(d.successPanel, "headShots");
    d.enemyKills = Label(d.successPanel, "enemyKills");
    d.successStatement = Panel(ui, "successStatement", false);
    d.successStatement->AddComponent<AutoType>();
    d.touchControls = Panel(ui, "touchControls", true);
    d.failedPanel = Panel(ui, "failedPanel", false);
    d.headShotsf = Label(d.failedPanel, "headShotsf");
    d.enemyKillsf = Label(d.failedPanel, "enemyKillsf");
    d.pausedPanel = Panel(ui, "pausedPanel", false);
    d.loading = Panel(ui, "loading", false);
    d.HeaderThingsCanvas = Panel(ui, "HeaderThingsCanvas", true);
    timer->timecounterText = Label(d.HeaderThingsCanvas, "timecounterText");
    manager->texttarget = Label(d.HeaderThingsCanvas, "texttarget");
    d.Sensitivity = Panel(ui, "Sensitivity", true);
    d.Sensitivity->AddComponent<TouchLookPad>();
    d.PauseBtn = Panel(ui, "PauseBtn", true);
    d.gamePlaysound = Panel(ui, "gamePlaysound", true);
    d.headShotAnim = Panel(ui, "headShotAnim", false);
    GameObject* banner = Panel(ui, "TimeUp", false);
    timer->TimeUptext = Label(banner, "TimeUptext");
    GameObject* box = Panel(ui, "CheckpointBox", false);
    objectives->lastcheckpointtext = Label(box, "lastcheckpointtext");
    GameObject* fade = Panel(ui, "Fade", false);
    objectives->toFade = fade->AddComponent<Image>();
    // Fully transparent, so activating the fade object does not by itself cover the screen.
    objectives->toFade->color = Color::clear();
    d.buttonSound = AudioClipLibrary::Get("click");
    d.lvlComplete = AudioClipLibrary::Get("level_complete");
    d.lvlFail = AudioClipLibrary::Get("level_fail");
    d.GoSound = AudioClipLibrary::Get("go");
    d.headShotSound = AudioClipLibrary::Get("headshot");
  }

  void BuildLevels(Scene& s) {
    GameObject* levels = s.CreateRoot("AllLevels");
    // Indexed by mode minus one. The member names do not follow the mode numbers: mode 1 uses
    // ActiveLevels5, mode 3 ActiveLevels4 and mode 4 activeLevel.
    std::vector<GameObject*>* roots[] = {&manager->ActiveLevels5, &manager->ActiveLevels2, &manager->ActiveLevels4,
                                         &manager->activeLevel};
    // Must keep the same mode order as `roots`, or a level would be paired with another mode's
    // start.
    std::vector<GameObject*>* markers[] = {&manager->PlayerposMode5, &manager->PlayerposMode2,
                                           &manager->PlayerposMode4, &manager->PlayerpositionActive};
    for (int mode = 1; mode <= 4; ++mode) {
      for (int i = 0; i < plan.levels; ++i) {
        const std::string name = "Mode" + std::to_string(mode) + "Level" + std::to_string(i);
        GameObject* level = levels->AddChild(name);
        level->SetActive(false);
        roots[mode - 1]->push_back(level);
        GameObject* marker = levels->AddChild(name + "Start");
        // The position encodes its origin, so a test can tell which marker was used: mode 4, level
        // 13 starts at (4, 0, 13). Markers are siblings of the level roots and stay active while
        // the levels are off.
        marker->transform().localPosition = {static_cast<float>(mode), 0, static_cast<float>(i)};
        markers[mode - 1]->push_back(marker);
      }
    }
    // Levels other than the played one keep an empty objective list. The resize comes before the
    // reference below is taken, which it could otherwise invalidate.
    objectives->AllObjectives.resize(plan.levels);
    Level& played = objectives->AllObjectives[plan.level];
    for (std::size_t k = 0; k < plan.objectives.size(); ++k) {
      const ObjectivePlan& o = plan.objectives[k];
      Objective objective{o.type, {}};
      objectiveObjects.emplace_back();
      for (int j = 0; j < o.objects; ++j) {
        GameObject* g = levels->AddChild("Objective" + std::to_string(k) + "_" + std::to_string(j));
        // Only the first objective's objects start active. A plan of two and three objects gives
        // Objective0_0 and Objective0_1 switched on, and Objective1_0 to Objective1_2 switched
        // off.
        g->SetActive(k == 0);
        objective.AsociatedObjects.push_back({o.disableOnNext, g});
        objectiveObjects.back().push_back(g);
      }
      // Added by copy, so it has to come after the loop that fills the object list.
      played.All.push_back(objective);
    }
    player = s.CreateRoot("Player");
    manager->fpsPlayer = player;
    auto sky = [](const char* n) { return SkyMaterial{n, Color::white(), Color::black()}; };
    manager->skyBox = {sky("sky0"), sky("sky1"), sky("sky2")};
    for (int e = 0; e < 3; ++e)
      manager->Enviroments.push_back(std::make_shared<const Prefab>(Prefab{"Environment" + std::to_string(e), nullptr}));
    manager->mountain = s.CreateRoot("mountain");
    manager->container1 = s.CreateRoot("container1");
    manager->container2 = s.CreateRoot("container2");
  }
};

// GoogleTest constructs a new fixture for each test, and with it a new world. Play is left to the
// test or a derived constructor, which can install hooks first.
class MissionTest : public ::testing::Test, public MissionWorld {};
