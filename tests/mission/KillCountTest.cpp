#include <map>
#include <string>

#include "KitContent.h"
#include "MissionFixture.h"
#include "engine/core/Object.h"
#include "kit/BodyPart.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/KitPrefabs.h"
#include "kit/KitSettings.h"
#include "mission/MissionHooks.h"

namespace {

// A level shaped like mode 4 level 13: a Kill objective of a1 and a2, then one of b1, b2 and b3,
// and a guard g1 standing outside both. The enemies are the kit's, so their deaths come through
// the mission's hooks as a player's shots would.
class KillCountTest : public MissionTest {
 protected:
  KillCountTest() {
    KitSettings::Use(LoadKitSettings());
    InstallMissionHooks();
    Play({.objectives = {{ObjectiveTypes::Kill, 2}, {ObjectiveTypes::Kill, 3}}, .counter = 2});
    Level& level = objectives->AllObjectives[plan.level];
    const char* names[2][3] = {{"a1", "a2", nullptr}, {"b1", "b2", "b3"}};
    for (int k = 0; k < 2; ++k)
      for (std::size_t j = 0; j < level.All[k].AsociatedObjects.size(); ++j)
        level.All[k].AsociatedObjects[j].AObject = &Enemy(names[k][j], k == 0)->gameObject();
    Enemy("g1", true);
    dialogs->StartGame();
  }

  EnemyDamage* Enemy(const std::string& name, bool active, bool spawned = false) {
    const Prefab prefab = EnemyPrefab(KitSettings::Current(), true);
    GameObject* g = Object::Instantiate(prefab, {static_cast<float>(enemies_.size()) * 3, 0, 30}, Quaternion::identity());
    g->name = name;
    g->GetComponent<EnemyAI>()->spawned = spawned;
    g->SetActive(active);
    Frames(1);
    auto* damage = g->GetComponent<EnemyDamage>();
    enemies_[name] = damage;
    return damage;
  }
  void Kill(const std::string& name) {
    EnemyDamage* e = enemies_.at(name);
    e->gameObject().SetActive(true);
    e->gameObject().FindChild("Chest")->GetComponent<BodyPart>()->ApplyDamage(10000, {0, 1, 0});
  }

  std::map<std::string, EnemyDamage*> enemies_;
};

TEST_F(KillCountTest, OnlyTheCurrentObjectivesOwnEnemiesAndSpawnedOnesMoveItsCount) {
  struct Case {
    const char* killed;
    bool spawned;  // released by a spawner, named in no objective
    int enemiesAfter;
  };
  const Case cases[] = {
      {"g1", false, 2},  // the guard outside the objectives
      {"b1", false, 2},  // the next objective's, met early
      {"a1", false, 1},
      {"s1", true, 0},   // the first objective's total includes the spawners' enemies
  };
  for (const Case& c : cases) {
    if (c.spawned) Enemy(c.killed, true, true);
    Kill(c.killed);
    EXPECT_EQ(objectives->Enemies, c.enemiesAfter) << c.killed;
  }
  EXPECT_EQ(objectives->Progress, 1);
  EXPECT_EQ(GlobalScripts::enemyKillcounter, 4) << "every kill still pays, counted or not";
}

TEST_F(KillCountTest, AKillDuringTheFadeBetweenTwoObjectivesDoesNotWinTheMission) {
  Kill("a1");
  Kill("a2");
  Frames(1);
  EXPECT_TRUE(objectives->SwapPending());
  Kill("g1");
  Enemy("s1", true, true);
  Kill("s1");  // even a spawner's enemy: the next objective has no count yet
  EXPECT_EQ(objectives->Enemies, 0);
  EXPECT_EQ(objectives->Progress, 1);
  GameSeconds(1.1);
  EXPECT_EQ(objectives->Enemies, 3);
  for (const char* b : {"b1", "b2"}) Kill(b);
  GameSeconds(5);
  EXPECT_EQ(objectives->Progress, 1);
  EXPECT_FALSE(Shown(dialogs->successStatement));
  Kill("b3");
  GameSeconds(3.05);
  EXPECT_TRUE(Shown(dialogs->successStatement));
}

}  // namespace
