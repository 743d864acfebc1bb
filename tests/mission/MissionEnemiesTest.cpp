/*
 * Plays the kit's enemies in the hand-built mission scene and checks what the mission adds to
 * them: the health bar, the cash drop, timed spawning and the search for a target in view. Enemies
 * come from a template that runs the kit's builder and then attaches the mission's component to
 * the same root. A test first calls Play, which builds the scene, and usually StartGame on the
 * dialogs before an enemy appears. The spawner and finder fixtures add their own scene objects to
 * this, and time passes only when a test steps frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KitContent.h"
#include "MissionFixture.h"
#include "engine/core/Object.h"
#include "kit/BodyPart.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/EnemySpawner.h"
#include "kit/KitPrefabs.h"
#include "kit/LookControl.h"
#include "kit/WaveManager.h"
#include "kit/WaypointGroup.h"
#include "mission/EnemiesFinder.h"
#include "mission/MissionEnemy.h"
#include "mission/MissionHooks.h"
#include "mission/NPCSpawner1.h"

namespace {

// The small mission with the kit's real enemies, each carrying the mission's health bar and a
// marker for its cash, and the mission's hooks in the kit.
class MissionEnemiesTest : public MissionTest {
 protected:
  // The MissionWorld base has already reset the kit's hooks when this body runs, so hooks
  // installed here stay in place until its destructor resets them again.
  MissionEnemiesTest() {
    KitSettings::Use(LoadKitSettings());
    InstallMissionHooks();
  }

  // The kit's enemy with the mission's parts, as the scene builds it.
  std::shared_ptr<const Prefab> Template(bool ragdoll, std::string name = "Enemy") {
    // The lambda below copies this prefab, so the template can outlive the call. It also captures
    // `this` and reads `cash` when an enemy is built, so it must not be built after the fixture is
    // gone.
    const Prefab kit = EnemyPrefab(KitSettings::Current(), ragdoll, name);
    return std::make_shared<const Prefab>(Prefab{name, [kit, this](GameObject& root) {
                                                   kit.build(root);
                                                   auto* extras = root.AddComponent<MissionEnemy>();
                                                   extras->HealthImage = root.AddChild("HealthImage");
                                                   // The bar is a child of HealthImage, so hiding the
                                                   // image hides the bar with it.
                                                   extras->bar = extras->HealthImage->AddChild("bar");
                                                   extras->cash = cash;
                                                 }});
  }
  // The quarter turn gives each enemy a rotation that a cash drop left unrotated would fail to
  // match. One frame runs before the enemy is handed back.
  EnemyDamage* Enemy(bool ragdoll, Vector3 at = {0, 0, 20}) {
    GameObject* g = Object::Instantiate(*Template(ragdoll), at, Quaternion::Euler(0, 90, 0));
    Frames(1);
    return g->GetComponent<EnemyDamage>();
  }
  static MissionEnemy& Extras(EnemyDamage* e) { return *e->GetComponent<MissionEnemy>(); }
  // Instances carry the prefab's name with "(Clone)" added, which tells drops from the prefab
  // itself.
  static std::vector<GameObject*> Cash() {
    std::vector<GameObject*> found;
    Engine::Current().ForEachObject([&](GameObject& g) {
      if (g.name == "Cash(Clone)") found.push_back(&g);
      return true;
    });
    return found;
  }

  std::shared_ptr<const Prefab> cash = std::make_shared<const Prefab>(Prefab{"Cash", [](GameObject&) {}});
};

TEST_F(MissionEnemiesTest, TheHealthBarFollowsTheHitPointsAndEmptiesOnACountedKill) {
  Play({});
  dialogs->StartGame();
  EnemyDamage* e = Enemy(true);
  e->ApplyDamage(50, {0, 1, 0});
  // The expected width is the hit points left over 200, read back after the hit: 150 left would
  // give 0.75.
  EXPECT_FLOAT_EQ(Extras(e).bar->transform().localScale.x, e->hitPoints / 200);
  EXPECT_FLOAT_EQ(Extras(e).bar->transform().localScale.y, 1);
  e->ApplyDamage(1000, {0, 1, 0});
  EXPECT_FLOAT_EQ(Extras(e).bar->transform().localScale.x, 0);
  EXPECT_FALSE(Extras(e).HealthImage->activeSelf());
}

TEST_F(MissionEnemiesTest, ACountedKillDropsCashWhereTheEnemyIsHalfASecondLater) {
  Play({});
  dialogs->StartGame();
  EnemyDamage* e = Enemy(true, {3, 0, 12});
  e->ApplyDamage(1000, {0, 1, 0});
  Time::timeScale = 0;  // a frozen game holds the drop back
  Frames(60);
  EXPECT_TRUE(Cash().empty());
  Time::timeScale = 1;
  // 0.45 s and then 0.55 s of game time lie on either side of the half-second delay; the 60 frozen
  // frames before count for nothing.
  GameSeconds(0.45);
  EXPECT_TRUE(Cash().empty());
  GameSeconds(0.1);
  const std::vector<GameObject*> drops = Cash();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_LT(Vector3::Distance(drops[0]->transform().position(), e->transform().position()), 1e-4f);
  EXPECT_LT(Quaternion::Angle(drops[0]->transform().rotation(), e->transform().rotation()), 0.1f);
  GameSeconds(2);
  EXPECT_EQ(Cash().size(), 1u) << "one drop per kill";
}

TEST_F(MissionEnemiesTest, ASingleBodyKillDropsNoCash) {
  Play({});
  dialogs->StartGame();
  EnemyDamage* e = Enemy(false);
  e->ApplyDamage(1000, {0, 1, 0});
  // One second is twice the drop delay, so a late drop would be seen as well.
  GameSeconds(1);
  EXPECT_TRUE(Cash().empty());
  EXPECT_EQ(GlobalScripts::enemyKillcounter, 0);
}

class SpawnerTest : public MissionEnemiesTest {
 protected:
  // Runs no frame, so a test can still change the spawner's fields before the first release, which
  // comes on the next frame. Without the kit's spawner on the object, spawned enemies have nothing
  // to refer back to.
  NPCSpawner1* Spawner(std::vector<std::shared_ptr<const Prefab>> templates, bool withKitSpawner = true) {
    GameObject* g = Engine::Current().activeScene()->CreateRoot("Spawner");
    g->transform().localPosition = {10, 0, 30};
    if (withKitSpawner) g->AddComponent<EnemySpawner>();
    route = g->AddChild("Route")->AddComponent<WaypointGroup>();
    route->wayPoints = {{10, 0, 30}, {14, 0, 30}};
    auto* s = g->AddComponent<NPCSpawner1>();
    s->NPCs = std::move(templates);
    s->waypointGroup = route;
    return s;
  }
  WaypointGroup* route = nullptr;
};

TEST_F(SpawnerTest, ReleasesTheFirstEnemyAtOnceThenOneEveryDelayUntilItsCount) {
  Play({.timeLimits = std::vector<int>(45, 1000)});  // no time-up freeze on the way
  player->tag = "Player";
  dialogs->StartGame();
  NPCSpawner1* s = Spawner({Template(true, "Grunt")});
  Frames(1);
  EXPECT_EQ(s->spawnedNpcAmt, 1);
  EXPECT_TRUE(Logged("Enemy Name :Grunt(Clone)"));
  GameSeconds(29.9);
  EXPECT_EQ(s->spawnedNpcAmt, 1);
  GameSeconds(0.2);
  EXPECT_EQ(s->spawnedNpcAmt, 2);
  Time::timeScale = 0;
  Frames(60 * 60);
  EXPECT_EQ(s->spawnedNpcAmt, 2) << "a frozen game spawns nothing";
  Time::timeScale = 1;
  // With a release every 30 s, about 230 s of game time has room for eight (at 0, 30, up to 210),
  // so stopping at five shows the count limit at work.
  GameSeconds(200);
  EXPECT_EQ(s->spawnedNpcAmt, 5);
  EXPECT_EQ(s->Npcs.size(), 5u);
}

TEST_F(SpawnerTest, HandsEachSpawnedEnemyItsRouteAndTheKitsSpawner) {
  Play({});
  player->tag = "Player";
  dialogs->StartGame();
  NPCSpawner1* s = Spawner({Template(true)});
  s->huntPlayer = true;
  s->firstWaypoint = 1;
  Frames(1);
  ASSERT_NE(s->NPCInstance, nullptr);
  const EnemyAI* ai = s->NPCInstance->GetComponent<EnemyAI>();
  EXPECT_EQ(s->Npcs.front(), ai);
  EXPECT_EQ(ai->spawner, s->GetComponent<EnemySpawner>());
  EXPECT_TRUE(ai->spawned);
  EXPECT_TRUE(ai->huntPlayer);
  EXPECT_EQ(ai->waypointGroup, route);
  EXPECT_EQ(ai->currentWaypoint, 1);
  EXPECT_FALSE(ai->walkOnPatrol);
  EXPECT_FALSE(ai->standWatch);
  EXPECT_EQ(ai->state, EnemyAI::State::Hunt);
  // Enemies appear at the spawner, not at their first waypoint: index 1 is (14, 0, 30), 4 m away
  // and far outside this tolerance.
  EXPECT_LT(Vector3::Distance(s->NPCInstance->transform().position(), {10, 0, 30}), 0.2f);
}

TEST_F(SpawnerTest, PicksEveryTemplateAndWithoutAKitSpawnerHasNoBackReference) {
  Play({});
  dialogs->StartGame();
  NPCSpawner1* s = Spawner({Template(true, "A"), Template(false, "B")}, false);
  s->NpcsToSpawn = 12;
  s->spawnDelay = 1;
  // Twelve releases one second apart end at about 11 s, so 15 s leaves some slack.
  GameSeconds(15);
  ASSERT_EQ(s->spawnedNpcAmt, 12);
  int a = 0;
  for (const EnemyAI* ai : s->Npcs) {
    a += ai->name() == "A(Clone)";
    EXPECT_EQ(ai->spawner, nullptr);
  }
  // A count of 0 or 12 would mean that one of the two templates was never picked.
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 12);
}

TEST_F(SpawnerTest, WithoutTemplatesItSpawnsNothingAndKeepsTrying) {
  Play({});
  dialogs->StartGame();
  NPCSpawner1* s = Spawner({});
  // Forty seconds go past the 30 s delay, so the empty list has to be harmless at the start and
  // when the next release is due.
  GameSeconds(40);
  EXPECT_EQ(s->spawnedNpcAmt, 0);
  EXPECT_EQ(s->NPCInstance, nullptr);
}

TEST_F(SpawnerTest, UnregisteringCountsAReleasedEnemyOnceForTheWaves) {
  Play({});
  dialogs->StartGame();
  auto* waves = Engine::Current().activeScene()->CreateRoot("Waves")->AddComponent<WaveManager>();
  NPCSpawner1* s = Spawner({Template(true)});
  s->waveManager = waves;
  Frames(1);
  // Set after the frame, so the counts start from known values whatever that frame did to them.
  waves->NpcsToSpawn = 2;
  waves->killedNpcs = 0;
  EnemyAI* first = s->Npcs.front();
  s->UnregisterSpawnedNPC(first);
  // The enemy has already left Npcs, so this second call must not raise killedNpcs to 2.
  s->UnregisterSpawnedNPC(first);
  EXPECT_TRUE(s->Npcs.empty());
  EXPECT_EQ(waves->killedNpcs, 1);
}

// The registry and its line-of-sight query, with the player's look at the origin facing +z.
class FinderTest : public MissionEnemiesTest {
 protected:
  // Play runs here, so the tests of this fixture must not call it themselves.
  void SetUp() override {
    Play({});
    GameObject* eye = Engine::Current().activeScene()->CreateRoot("Eye");
    eye->AddComponent<LookControl>();
    finder = Engine::Current().activeScene()->CreateRoot("Finder")->AddComponent<EnemiesFinder>();
    Frames(1);
  }
  // A plain object standing so that its chest (1.5 m up) lies `degrees` right of the view.
  GameObject* At(float distance, float degrees) {
    GameObject* g = Engine::Current().activeScene()->CreateRoot("Target");
    const float r = degrees * Mathf::Deg2Rad;
    // The direction is scaled first and the chest height taken off afterwards, so the angle stays
    // exact at chest level. For 19 m and 7.5 degrees this gives about (2.48, -1.5, 18.84).
    g->transform().localPosition = Vector3{std::sin(r), 0, std::cos(r)} * distance - Vector3{0, 1.5f, 0};
    return g;
  }
  EnemiesFinder* finder = nullptr;
};

TEST_F(FinderTest, FindsAnEnemyWithinTwentyMetresAndAboutEightDegrees) {
  struct Case {
    float distance, degrees;
    bool found;
  } const cases[] = {{19, 0, true}, {19, 7.5f, true}, {21, 0, false}, {19, 9, false}, {5, -8, true}};
  // The rows put the range limit between 19 and 21 m and the angle limit between 8 and 9 degrees,
  // to either side. Each target is registered alone and removed again, so no row can find an
  // earlier one.
  for (const Case& c : cases) {
    GameObject* g = At(c.distance, c.degrees);
    finder->AddEnemy(g);
    EXPECT_EQ(finder->FindTargetEnemy() == g, c.found) << c.distance << " m, " << c.degrees << " degrees";
    finder->RemoveThisEnemy(g);
  }
  EXPECT_TRUE(finder->Enemies.empty());
}

TEST_F(FinderTest, TheEarliestRegisteredInSightWinsAndGoneEntriesAreSkipped) {
  GameObject* far = At(18, 1);
  GameObject* near = At(6, 0);
  GameObject* gone = At(4, 0);
  finder->AddEnemy(gone);
  finder->AddEnemy(far);
  finder->AddEnemy(near);
  Object::Destroy(gone);
  Frames(1);
  // `near` is both closer and nearer the centre of view, so getting `far` proves that the order of
  // registration decides.
  EXPECT_EQ(finder->FindTargetEnemy(), far);
  finder->RemoveThisEnemy(far);
  EXPECT_EQ(finder->FindTargetEnemy(), near);
  finder->RemoveThisEnemy(far);  // not there any more: nothing happens
  // The destroyed object's entry is skipped by the search but stays in the list, next to `near`.
  EXPECT_EQ(finder->Enemies.size(), 2u);
}

TEST_F(FinderTest, MissionEnemiesJoinWhileTheyLiveAndLeaveWhenTheyDie) {
  dialogs->StartGame();
  EnemyDamage* e = Enemy(true, {0, 0, 10});
  EXPECT_EQ(EnemiesFinder::Instance(), finder);
  ASSERT_EQ(finder->Enemies.size(), 1u);
  // No frame runs between the kill and the check, so the enemy has to leave the registry within
  // ApplyDamage.
  e->ApplyDamage(1000, {0, 1, 0});
  EXPECT_TRUE(finder->Enemies.empty());
}

}  // namespace
