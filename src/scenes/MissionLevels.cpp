/*
 * Turns the content of four modes into scene objects and hands them to the mission's components.
 * BuildMissionLevels walks the modes and gives each level a switched-off root at its environment's
 * offset, which the helpers then fill. Enemies come before Objectives, which finds them by their
 * place in the content list. Children added to a level use places within it, while enemies, patrol
 * points and start markers need the offset added. Roots, markers and counters are pushed together,
 * so one position means the same level in all three lists.
 */
#include "scenes/MissionLevels.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/MeshShape.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "kit/EnemyAI.h"
#include "kit/EnemySpawner.h"
#include "kit/KitPrefabs.h"
#include "kit/KitSettings.h"
#include "kit/WaveManager.h"
#include "kit/WaypointGroup.h"
#include "mission/CheckpointTrigger.h"
#include "mission/LevelIntro.h"
#include "mission/LevelManger.h"
#include "mission/LevelSetup.h"
#include "mission/NPCSpawner1.h"
#include "mission/ObjectiveHandler.h"
#include "mission/ObjectiveZone.h"
#include "mission/TimeController.h"
#include "scenes/LevelContent.h"
#include "scenes/MissionEnemies.h"

namespace {

constexpr Color kZoneColor{0.95f, 0.74f, 0.22f, 0.35f};
constexpr Color kMarkerColor{0.95f, 0.20f, 0.15f, 0.8f};
constexpr float kMarkerHeight = 12;

Vector3 Offset(int mode, int index) {
  const LevelSetup::Offset o = LevelSetup::CopyPosition(LevelSetup::RowFor(mode, index).environment);
  return {o.x, o.y, o.z};
}

// A trigger box that stands on its position rather than being centred on it: a zone 4 high has its
// centre 2 up and reaches from 0 to 4. The position is within the parent, so no offset is added.
GameObject* Zone(GameObject* parent, std::string name, const ZoneData& zone) {
  GameObject* g = parent->AddChild(std::move(name));
  g->transform().localPosition = zone.position;
  auto* box = g->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = zone.size;
  box->center = {0, zone.size.y / 2, 0};
  return g;
}

// Instantiate is given a world position, so the offset is added even though the level is the
// parent: with the environment at x 100, an enemy at x 5 is placed at 105. The level root must
// already stand at its offset.
GameObject* Enemy(GameObject* level, const EnemyData& e, Vector3 offset, const LevelWiring& w) {
  const Prefab prefab = MissionEnemyPrefab(KitSettings::Current(), e, w.cash);
  GameObject* g = Object::Instantiate(prefab, offset + e.position, Quaternion::Euler(0, e.yaw, 0), level);
  g->name = e.name;  // the objectives and the console know it by its level's name for it
  auto* ai = g->GetComponent<EnemyAI>();
  if (e.patrol.empty()) {
    ai->walkOnPatrol = false;
    ai->standWatch = true;
    return g;
  }
  GameObject* route = level->AddChild(e.name + "Route");
  auto* group = route->AddComponent<WaypointGroup>();
  for (Vector3 p : e.patrol) group->wayPoints.push_back(offset + p);  // routes are walked in the world
  ai->waypointGroup = group;
  return g;
}

// A spawner's templates: the level's enemy defaults in the bodies its content asks for.
std::vector<std::shared_ptr<const Prefab>> Templates(const SpawnerData& s, const LevelData& data, const LevelWiring& w) {
  std::vector<std::shared_ptr<const Prefab>> templates;
  for (std::size_t k = 0; k < s.templates.size(); ++k) {
    // A fresh copy of the defaults, so nothing carries over between templates. The flag picks both
    // name and body: true, false for a spawner called Gate gives GateSoldier with the ragdoll and
    // GateRaider without.
    EnemyData e = data.enemyDefaults;
    e.name = s.name + (s.templates[k] ? "Soldier" : "Raider");
    e.ragdoll = s.templates[k];
    templates.push_back(std::make_shared<const Prefab>(MissionEnemyPrefab(KitSettings::Current(), e, w.cash)));
  }
  return templates;
}

// Shared by both kinds of spawner: the wave code fetches the EnemySpawner added here, while a
// standalone spawner carries it beside its NPCSpawner1.
GameObject* SpawnerObject(GameObject* level, const SpawnerData& s) {
  GameObject* g = level->AddChild(s.name);
  g->transform().localPosition = s.position;
  g->transform().localRotation = Quaternion::Euler(0, s.yaw, 0);
  g->AddComponent<EnemySpawner>();  // the kit's: its enemies report their deaths to it
  return g;
}

void Spawners(GameObject* level, const LevelData& data, const LevelWiring& w) {
  for (const SpawnerData& s : data.spawners) {
    auto* spawner = SpawnerObject(level, s)->AddComponent<NPCSpawner1>();
    spawner->NPCs = Templates(s, data, w);
    spawner->NpcsToSpawn = s.count;
    spawner->spawnDelay = s.delay;
    spawner->huntPlayer = s.hunt;
    spawner->firstWaypoint = 0;
  }
  if (!data.waves) return;
  auto* waves = level->AddChild("Waves")->AddComponent<WaveManager>();
  waves->waveCount = data.waves->waves;
  waves->npcsPerSpawner = data.waves->perSpawner;
  waves->waveDelay = data.waves->delay;
  for (const SpawnerData& s : data.waves->spawners) {
    // Wave counts and delays are set on the manager, so those in the spawner's own record are not
    // read. Its enemies hunt the player whatever the record says.
    auto* spawner = SpawnerObject(level, s)->GetComponent<EnemySpawner>();
    spawner->npcPrefabs = Templates(s, data, w);
    spawner->waveManager = waves;
    spawner->huntPlayer = true;
    waves->spawners.push_back(spawner);
  }
}

// The objective records of one level; objects of later objectives wait switched off.
Level Objectives(GameObject* level, const LevelData& data, const std::vector<GameObject*>& enemies) {
  Level record;
  for (std::size_t k = 0; k < data.objectives.size(); ++k) {
    const ObjectiveData& o = data.objectives[k];
    Objective objective{o.type, {}};
    // Enemies were built in the order of the content's list, so index e means the same one in
    // both. A name found nowhere adds nothing; one borne by two enemies adds both.
    for (const std::string& name : o.enemies)
      for (std::size_t e = 0; e < data.enemies.size(); ++e)
        if (data.enemies[e].name == name) objective.AsociatedObjects.push_back({false, enemies[e]});
    if (o.zone) {
      GameObject* zone = Zone(level, "Objective" + std::to_string(k) + "Zone", *o.zone);
      zone->AddComponent<ObjectiveZone>();
      auto* shape = zone->AddComponent<MeshShape>();
      shape->size = o.zone->size;
      shape->color = kZoneColor;
      shape->center = {0, o.zone->size.y / 2, 0};
      objective.AsociatedObjects.push_back({true, zone});
    }
    if (k > 0)
      for (const AssociatedObject& a : objective.AsociatedObjects) a.AObject->SetActive(false);
    record.All.push_back(std::move(objective));
  }
  return record;
}

void Checkpoints(GameObject* level, const LevelData& data) {
  for (std::size_t k = 0; k < data.checkpoints.size(); ++k) {
    const CheckpointData& c = data.checkpoints[k];
    auto* trigger = Zone(level, "Checkpoint" + std::to_string(k), c.zone)->AddComponent<CheckpointTrigger>();
    trigger->text = c.text;
    trigger->lastObjective = c.lastObjective;
  }
}

// Every level opens with an intro, a bare one where the content gives none: its first frame
// starts the objectives behind the briefing, so the enemy counter shows its total from the start.
void Intro(GameObject* level, const LevelData& data, Camera* camera) {
  IntroData bare;
  // Counts for levels without an intro only. An intro in the content replaces the whole record,
  // its own delay included.
  bare.delay = 1;
  const IntroData intro = data.intro.value_or(bare);
  auto* component = level->AddComponent<LevelIntro>();
  component->delay = intro.delay;
  component->Cam = camera;
  for (std::size_t k = 0; k < intro.markers.size(); ++k) {
    GameObject* marker = level->AddChild("IntroMarker" + std::to_string(k));
    marker->transform().localPosition = intro.markers[k] + Vector3{0, kMarkerHeight / 2, 0};
    auto* shape = marker->AddComponent<MeshShape>();
    shape->kind = MeshShape::Kind::Cylinder;
    shape->size = {0.6f, kMarkerHeight, 0.6f};
    shape->color = kMarkerColor;
    marker->SetActive(false);
    component->ToEnable.push_back(marker);
  }
  if (!intro.lookAt) return;
  GameObject* dummy = level->AddChild("CamDummie");
  // The eye is 1.6 above the start. With the start at 0, 0, 0 and the target at 0, 1.6, 10 the
  // direction is 0, 0, 10, straight ahead. Both are places within the level, so no offset is
  // needed.
  const Vector3 eye = data.start + Vector3{0, 1.6f, 0};
  dummy->transform().localPosition = eye;
  dummy->transform().localRotation = Quaternion::LookRotation(*intro.lookAt - eye);
  component->CamDummie = dummy;
  component->DontRotate = true;
}

struct ModeArrays {
  std::vector<GameObject*>* roots;
  std::vector<GameObject*>* markers;
  std::vector<int>* counters;
};

// The list names do not follow the mode number: mode 1 fills ActiveLevels5 and mode 3
// ActiveLevels4, while the counters of modes 1 to 3 do match. The default case serves mode 4.
ModeArrays ArraysOf(const LevelWiring& w, int mode) {
  LevelManger& m = *w.manager;
  ObjectiveHandler& o = *w.objectives;
  switch (mode) {
    case 1: return {&m.ActiveLevels5, &m.PlayerposMode5, &o.Counter1};
    case 2: return {&m.ActiveLevels2, &m.PlayerposMode2, &o.Counter2};
    case 3: return {&m.ActiveLevels4, &m.PlayerposMode4, &o.Counter3};
    default: return {&m.activeLevel, &m.PlayerpositionActive, &o.Counter};
  }
}

}  // namespace

void BuildMissionLevels(Scene& scene, const LevelSet& set, const LevelWiring& w) {
  GameObject* all = scene.CreateRoot("Levels");
  GameObject* starts = scene.CreateRoot("StartMarkers");
  // A stored mode outside 1 to 4 falls back to 4: 0 and 7 give 4, 2 stays 2.
  const int objectiveMode = w.storedMode >= 1 && w.storedMode <= 4 ? w.storedMode : 4;
  for (int mode = 1; mode <= 4; ++mode) {
    const ModeArrays arrays = ArraysOf(w, mode);
    for (const LevelData& data : set.modes[mode - 1]) {
      const Vector3 offset = Offset(mode, data.index);
      const std::string name = "Mode" + std::to_string(mode) + "Level" + std::to_string(data.index);
      GameObject* level = all->AddChild(name);
      level->transform().localPosition = offset;  // the level's own places are the environment's
      level->SetActive(false);
      std::vector<GameObject*> enemies;
      for (const EnemyData& e : data.enemies) enemies.push_back(Enemy(level, e, offset, w));
      // Called for every mode, since it also builds the zones and switches off the objects of
      // later objectives. For modes other than the chosen one the record is dropped.
      Level record = Objectives(level, data, enemies);
      if (mode == objectiveMode) {
        // Records are placed by the level's index. Index 3 into an empty list makes 4 slots, with
        // 0 to 2 empty until their levels come; a lower index later does not shrink the list.
        if (static_cast<int>(w.objectives->AllObjectives.size()) <= data.index)
          w.objectives->AllObjectives.resize(data.index + 1);
        w.objectives->AllObjectives[data.index] = std::move(record);
      }
      Checkpoints(level, data);
      Spawners(level, data, w);
      Intro(level, data, w.camera);
      GameObject* marker = starts->AddChild(name + "Start");
      // Start markers hang under their own root, not the level's, so they need the offset and are
      // not switched off with the level.
      marker->transform().localPosition = offset + data.start;
      marker->transform().localRotation = Quaternion::Euler(0, data.startYaw, 0);
      arrays.roots->push_back(level);
      arrays.markers->push_back(marker);
      arrays.counters->push_back(data.counter);
    }
  }
  w.timer->timeToCompleteLevels = set.timeLimits;
  w.manager->missionStatements = set.missionStatements;
}
