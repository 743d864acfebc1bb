#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MissionScene.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/KitHooks.h"
#include "kit/KitInput.h"
#include "kit/KitLayers.h"
#include "kit/KitPrefabs.h"
#include "kit/KitSettings.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"
#include "mission/LevelSetup.h"
#include "scenes/ScenePieces.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kEnemies = 10;
constexpr float kReach = 40;  // metres: the bot fights no farther than the enemies see

// The level of environment `environment` that holds the most enemies.
const LevelData& LargestLevelOf(int environment) {
  const LevelData* best = nullptr;
  for (const auto& mode : Content().levels.modes)
    for (const LevelData& level : mode)
      if (LevelSetup::RowFor(level.mode, level.index).environment == environment &&
          (!best || level.enemies.size() > best->enemies.size()))
        best = &level;
  if (!best) throw std::runtime_error("no level in that environment");
  return *best;
}

float YawOf(Vector3 d) { return std::atan2(d.x, d.z) * 57.29578f; }
float PitchOf(Vector3 d) { return std::asin(std::clamp(d.normalized().y, -1.f, 1.f)) * 57.29578f; }
float Wrap(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

// A player played by a script through the kit's input alone: it strafes to and fro, turns onto
// the nearest enemy it can see, and fires when the sights are on its chest. Enemies come to it
// from wherever the level placed them, round the walls and each other.
class BotDrill {
 public:
  explicit BotDrill(int environment) : level(LargestLevelOf(environment)) {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    KitSettings::Use(Content().kit);
    const LevelSetup::Offset o = LevelSetup::CopyPosition(environment);
    offset = {o.x, o.y, o.z};
    const auto place = EnvironmentPrefab(Content().levels.environments[environment]);
    engine.AddScene("Drill", [&](Scene& s) {
      GameObject* root = s.CreateRoot("Player");
      root->transform().localPosition = offset + level.start;
      root->transform().localRotation = Quaternion::Euler(0, level.startYaw, 0);
      rig = BuildPlayer(*root, KitSettings::Current());
      pistol = AddWeapon(rig, 2, "PistolM1911", KitSettings::Current());
    });
    engine.Boot();
    engine.Step(kFrame);
    Object::Instantiate(*place, offset, Quaternion::identity());
    rig.holder->SelectWeaponNumber(2);
    // The drill is about the paths and the fight's mechanics, not the balance: the bot stands.
    rig.body->hitPoints = rig.body->maximumHitPoints = 1e6f;
    pistol->ammo = 1000;  // nor about picking up ammunition
    const Prefab enemy = EnemyPrefab(KitSettings::Current(), true);
    for (std::size_t i = 0; i < level.enemies.size() && static_cast<int>(enemies.size()) < kEnemies; ++i) {
      const EnemyData& e = level.enemies[i];
      GameObject* g = Object::Instantiate(enemy, offset + e.position, Quaternion::Euler(0, e.yaw, 0));
      auto* ai = g->GetComponent<EnemyAI>();
      ai->huntPlayer = true;
      ai->playerObj = rig.root;
      ai->InitializeSpawned();
      enemies.push_back(g->GetComponent<EnemyDamage>());
    }
    KitHooks::enemyDeath = [this](EnemyDamage&, bool, bool) { ++kills; };
    engine.Step(kFrame);
    Calibrate();
  }
  ~BotDrill() { PlayerPrefs::Use(nullptr); }

  Vector3 Eye() const { return Camera::main()->transform().position(); }
  Vector3 Forward() const { return Camera::main()->transform().forward(); }

  // How far one look unit turns the view, measured with one nudge as a player would feel it.
  void Calibrate() {
    const float yaw0 = YawOf(Forward()), pitch0 = PitchOf(Forward());
    rig.input->state.lookX = 1;
    rig.input->state.lookY = 1;
    engine.Step(kFrame);
    rig.input->state.lookX = rig.input->state.lookY = 0;
    perUnitYaw = Wrap(YawOf(Forward()) - yaw0);
    perUnitPitch = PitchOf(Forward()) - pitch0;
  }

  // A point of `e` the eye can see within the bot's reach: its chest, or its head when only that
  // shows over cover. The reach is no longer than an enemy's sight, so the enemies have to come to
  // the bot rather than fall where they stand.
  bool InSight(const EnemyDamage& e, Vector3& aim) const {
    for (const char* name : {"Chest", "Head"}) {
      const GameObject* part = e.gameObject().FindChild(name);
      if (!part) continue;
      const Vector3 at = part->transform().position();
      const Vector3 to = at - Eye();
      if (to.magnitude() > kReach) return false;
      RaycastHit hit;
      if (!Physics::Raycast(Eye(), to, hit, to.magnitude() + 0.5f, KitLayers::kPlayerShots)) continue;
      if (!hit.gameObject() || !hit.gameObject()->IsSelfOrChildOf(&e.gameObject())) continue;
      aim = at;
      return true;
    }
    return false;
  }

  // The nearest living enemy in sight, if any.
  bool Target(Vector3& aim) const {
    float nearest = 1e9f;
    for (EnemyDamage* e : enemies) {
      Vector3 at;
      if (!e || e->dead() || !InSight(*e, at)) continue;
      const float distance = Vector3::Distance(at, Eye());
      if (distance < nearest) {
        nearest = distance;
        aim = at;
      }
    }
    return nearest < 1e9f;
  }

  // One frame of the bot's play.
  void Play() {
    KitInputState& in = rig.input->state;
    const double t = Time::time;
    in.moveX = std::fmod(t, 4.0) < 2.0 ? 0.6f : -0.6f;  // never a still target
    in.fireHeld = false;
    in.lookX = in.lookY = 0;
    Vector3 chest;
    in.aimHeld = Target(chest);  // down the sights while it has someone to shoot
    if (in.aimHeld) {
      const Vector3 to = chest - Eye();
      const float yawErr = Wrap(YawOf(to) - YawOf(Forward())), pitchErr = PitchOf(to) - PitchOf(Forward());
      const float maxTurn = 6;  // degrees a frame: a quick thumb, not a snap
      in.lookX = std::clamp(yawErr, -maxTurn, maxTurn) / perUnitYaw;
      in.lookY = std::clamp(pitchErr, -maxTurn, maxTurn) / perUnitPitch;
      if (std::abs(yawErr) < 1.5f && std::abs(pitchErr) < 1.5f && !firedLastFrame) in.fireHeld = true;
    }
    firedLastFrame = in.fireHeld;
    engine.Step(kFrame);
  }

  int Alive() const {
    int n = 0;
    for (const EnemyDamage* e : enemies) n += e && !e->dead();
    return n;
  }

  const LevelData& level;
  Vector3 offset;
  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
  PlayerRig rig;
  Weapon* pistol = nullptr;
  std::vector<EnemyDamage*> enemies;
  int kills = 0;
  float perUnitYaw = 1, perUnitPitch = 1;
  bool firedLastFrame = false;
};

// The bot only shoots what it sees within its reach, so every enemy that starts hidden behind
// the level's walls or beyond that reach and still falls has found its way to the bot.
class BotDrillTest : public ::testing::TestWithParam<int> {};

TEST_P(BotDrillTest, TenHuntersPathToTheBotThroughTheLargestLevelAndAllFall) {
  BotDrill drill(GetParam());
  ASSERT_EQ(drill.enemies.size(), static_cast<std::size_t>(kEnemies));
  int startedHidden = 0;
  for (const EnemyDamage* e : drill.enemies) {
    Vector3 at;
    startedHidden += !drill.InSight(*e, at);
  }
  while (drill.Alive() > 0 && Time::time < 240) drill.Play();
  EXPECT_GT(startedHidden, kEnemies / 2) << "the level hides most of them from the bot's start";
  EXPECT_EQ(drill.Alive(), 0) << "after " << Time::time << " s";
  EXPECT_EQ(drill.kills, kEnemies);
  EXPECT_GT(drill.rig.body->maximumHitPoints - drill.rig.body->hitPoints, 0) << "and they fought back";
}

// Where everyone ended, to the last bit: bodies, crowd and fight together.
std::vector<std::string> EndState(const BotDrill& drill) {
  std::vector<std::string> lines{"time " + std::to_string(Time::frameCount)};
  drill.engine.ForEachObject([&](GameObject& g) {
    const Vector3 p = g.transform().position();
    const Quaternion q = g.transform().rotation();
    char line[256];
    std::snprintf(line, sizeof line, "%s %a %a %a %a %a %a %a", g.name.c_str(), p.x, p.y, p.z, q.x, q.y, q.z, q.w);
    lines.emplace_back(line);
    return true;
  });
  lines.push_back("hp " + std::to_string(drill.rig.body->hitPoints));
  return lines;
}

// The same seed and the same inputs give the same fight, down to where each ragdoll part lies.
TEST(BotDrillRepeatTest, TheSameDrillTwicePlaysTheSame) {
  std::vector<std::string> first, second;
  for (std::vector<std::string>* out : {&first, &second}) {
    BotDrill drill(2);
    for (int frame = 0; frame < 30 * 60 && drill.Alive() > 0; ++frame) drill.Play();
    *out = EndState(drill);
  }
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "line " << i;
}

// The desert compound, the snowy ridge base and the container port.
INSTANTIATE_TEST_SUITE_P(EachEnvironment, BotDrillTest, ::testing::Values(0, 1, 2));

}  // namespace
