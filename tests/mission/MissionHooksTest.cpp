/*
 * Checks that damage dealt to the kit's enemies and player reaches the mission's counters,
 * objectives, log and dialogs. The fixture installs the kit settings and mission hooks before any
 * scene exists; each test then plays a plan, starts the game, creates a character in the running
 * scene and damages it directly, without firing a weapon.
 */
#include "KitContent.h"
#include "MissionFixture.h"
#include "engine/core/Object.h"
#include "kit/BodyPart.h"
#include "kit/EnemyDamage.h"
#include "kit/KitPrefabs.h"
#include "kit/KitSettings.h"
#include "kit/PlayerBody.h"
#include "mission/MissionHooks.h"

namespace {

// The small mission with the kit's real enemies and player, and the mission's hooks in the kit.
class MissionHooksTest : public MissionTest {
 protected:
  MissionHooksTest() {
    KitSettings::Use(LoadKitSettings());
    InstallMissionHooks();
  }
  // Call after Play, as it creates the enemy in the running scene. `ragdoll` picks the prefab
  // variant, and one frame passes before the enemy is returned.
  EnemyDamage* Enemy(bool ragdoll, Vector3 at = {0, 0, 20}) {
    const Prefab prefab = EnemyPrefab(KitSettings::Current(), ragdoll);
    GameObject* g = Object::Instantiate(prefab, at, Quaternion::identity());
    Frames(1);
    return g->GetComponent<EnemyDamage>();
  }
  // Makes `e` the played objective's first enemy: only an objective's own enemies count for it.
  EnemyDamage* Named(EnemyDamage* e) {
    // Replaces the plain object in the first slot; the objective's remaining slots keep theirs.
    objectives->AllObjectives[plan.level].All[0].AsociatedObjects[0].AObject = &e->gameObject();
    return e;
  }
  static BodyPart* Part(EnemyDamage* e, const char* name) {
    return e->gameObject().FindChild(name)->GetComponent<BodyPart>();
  }
};

TEST_F(MissionHooksTest, ARagdollKillIsCountedAndReachesTheObjectives) {
  // With a count of two, one kill leaves one, so the objective is still open when its count is
  // read.
  Play({.objectives = {{ObjectiveTypes::Kill, 2}}, .counter = 2});
  dialogs->StartGame();
  EnemyDamage* e = Named(Enemy(true));
  Part(e, "Chest")->ApplyDamage(50, {0, 1, 0});
  // Reads the hit points after the hit and drops the fraction, to match the logged whole number.
  EXPECT_TRUE(Logged("Enemy Health " + std::to_string(static_cast<int>(e->hitPoints))));
  EXPECT_EQ(GlobalScripts::enemyKillcounter, 0);
  Part(e, "Chest")->ApplyDamage(1000, {0, 1, 0});
  EXPECT_TRUE(Logged("Enemy Killed"));
  EXPECT_EQ(GlobalScripts::enemyKillcounter, 1);
  EXPECT_EQ(objectives->Enemies, 1);
  Part(e, "Chest")->ApplyDamage(1000, {0, 1, 0});  // a corpse is not killed twice
  EXPECT_EQ(GlobalScripts::enemyKillcounter, 1);
  EXPECT_EQ(objectives->Enemies, 1);
}

TEST_F(MissionHooksTest, ASingleBodyKillMovesTheObjectiveOnButIsNoCountedKill) {
  Play({.objectives = {{ObjectiveTypes::Kill, 2}}, .counter = 2});
  dialogs->StartGame();
  EnemyDamage* e = Named(Enemy(false));
  e->ApplyDamage(1000, {0, 1, 0});
  // Differs from the ragdoll's log line, so it also shows which kind of death was reported.
  EXPECT_TRUE(Logged("Enemy killedddddd"));
  EXPECT_EQ(GlobalScripts::enemyKillcounter, 0);
  EXPECT_EQ(objectives->Enemies, 1);
}

TEST_F(MissionHooksTest, AKillingHeadShotCountsFromCloserThanFifteenMetresAndNotByExplosion) {
  struct Case {
    const char* name;
    float distance;
    bool explosion;
    bool counts;
  };
  // The first two rows bracket the 15 m limit; the blast is well inside it, so only the explosion
  // flag can keep it from counting.
  const Case cases[] = {{"14 m", 14, false, true}, {"16 m", 16, false, false}, {"blast at 5 m", 5, true, false}};
  Play({});
  dialogs->StartGame();
  // The counter runs on across the rows: it reaches 1 at the first and must stay there.
  int expected = 0;
  for (const Case& c : cases) {
    EnemyDamage* e = Enemy(true);
    BodyPart* head = Part(e, "Head");
    // Offset from the head along z alone, so the distance to the head is exactly the row's figure.
    const Vector3 from = head->transform().position() - Vector3{0, 0, c.distance};
    head->ApplyDamage(10000, from, c.explosion);
    if (c.counts) ++expected;
    EXPECT_EQ(GlobalScripts::headShotcounter, expected) << c.name;
    EXPECT_EQ(head->headShotRegistered, c.counts) << c.name;
    EXPECT_EQ(GlobalScripts::headShot, c.counts) << c.name;
    // Cleared by hand, or the first row's true would still stand when the next row expects false.
    GlobalScripts::headShot = false;
  }
}

TEST_F(MissionHooksTest, ThePlayersDeathOpensTheFailureDialogFiveSecondsLater) {
  Play({});
  dialogs->StartGame();
  GameObject* root = GameObject::Create("KitPlayer");
  PlayerRig rig = BuildPlayer(*root, KitSettings::Current());
  Frames(1);
  // Worked out from the current hit points, so 10 remain whatever the tuning says and the next 50
  // are fatal.
  rig.body->ApplyDamage(rig.body->hitPoints - 10);
  EXPECT_EQ(GlobalScripts::remaingHealth, 10.f);
  rig.body->ApplyDamage(50);
  EXPECT_TRUE(Logged("Player Die"));
  EXPECT_FALSE(Shown(dialogs->PauseBtn));
  // Checks at 4.9 and 5.1 seconds of game time, just either side of the five-second delay.
  GameSeconds(4.9);
  EXPECT_FALSE(Shown(dialogs->failedPanel));
  GameSeconds(0.2);
  EXPECT_TRUE(Shown(dialogs->failedPanel));
}

}  // namespace
