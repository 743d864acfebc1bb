/*
 * Kills a guard with a head shot on flat ground, once in the open and once beside a tall box, and
 * checks where the dropped cash ends up. Kill builds the scene, starts the mission and spawns the
 * guard with the cash prefab attached; the test then damages the head, lets game time pass and
 * finds the pickup by name. Its resting place is judged by height, by distance to the navigation
 * mesh and by distance to the body.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MissionScene.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "kit/BodyPart.h"
#include "kit/KitSettings.h"
#include "mission/CashPick.h"
#include "mission/GameDialogs.h"
#include "mission/MissionHooks.h"
#include "scenes/CashPickup.h"
#include "scenes/LevelContent.h"
#include "scenes/MissionEnemies.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Distance on the ground plane; height is dropped, so it has to be checked separately.
float Across(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// Flat ground and a guard at the origin, head-shot from 8 m, with or without a 5 m stack of
// containers at its shoulder: the plain step out of the body (+1, +1) lies over the stack's roof.
struct Kill {
  explicit Kill(bool container) {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    KitSettings::Use(Content().kit);
    InstallMissionHooks();
    engine.AddScene("Field", [&](Scene& s) {
      GameObject* ground = s.CreateRoot("Ground");
      ground->transform().localPosition = {0, -0.5f, 0};
      ground->AddComponent<BoxCollider>()->size = {60, 1, 60};
      if (container) {
        GameObject* stack = s.CreateRoot("Containers");
        stack->transform().localPosition = {3.6f, 2.5f, 1.8f};  // from x 0.6 and z 0.6 on
        // Centred at (3.6, 2.5, 1.8), the box spans x 0.6 to 6.6, y 0 to 5 and z 0.6 to 3, which
        // takes in the point (1, 1).
        stack->AddComponent<BoxCollider>()->size = {6, 5, 2.4f};
      }
      dialogs = s.CreateRoot("GameDialogs")->AddComponent<GameDialogs>();
    });
    engine.Boot();
    engine.Step(kFrame);
    dialogs->StartGame();
    EnemyData guard;
    guard.name = "g1";
    const auto cash = std::make_shared<const Prefab>(CashPickupPrefab());
    body = Object::Instantiate(MissionEnemyPrefab(KitSettings::Current(), guard, cash), {0, 0, 0},
                               Quaternion::identity());
    Seconds(0.2);
  }
  ~Kill() { PlayerPrefs::Use(nullptr); }

  // Waits by the game's own clock, so slowed time simply takes more frames: 5 s is about 300 at
  // full speed and 600 at half. The cap ends the loop if the clock stands still.
  void GameSeconds(double s) {
    const double end = Time::time + s;
    for (int guard = 0; Time::time < end && guard < 100000; ++guard) engine.Step(kFrame);
  }

  // Counts frames instead, whatever the speed of the game.
  void Seconds(double s) {
    for (int k = 0; k < static_cast<int>(s * 60 + 0.5); ++k) engine.Step(kFrame);
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
  GameDialogs* dialogs = nullptr;
  GameObject* body = nullptr;
};

TEST(CashRestTest, AHeadShotGuardsCashComesToRestOnWalkableGroundBesideTheBody) {
  struct Case {
    const char* name;
    bool container;
  };
  const Case cases[] = {{"open ground", false}, {"a 5 m stack at its shoulder", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh Kill for each case resets the process state and builds its own scene.
    Kill k(c.container);
    BodyPart* head = k.body->FindChild("Head")->GetComponent<BodyPart>();
    head->ApplyDamage(10000, head->transform().position() + Vector3{0, 0, 8});
    ASSERT_TRUE(Logging::Contains("headshot"));
    // Taken right after the hit, before the wait, as the place to measure the cash from.
    const Vector3 fell = k.body->transform().position();
    k.GameSeconds(5);  // a head shot may slow the game down a while
    GameObject* cash = k.engine.FindAny("CashPickup(Clone)");
    ASSERT_NE(cash, nullptr);
    const Vector3 rest = cash->transform().position();
    EXPECT_LT(rest.y, 0.3f) << "on the ground, not on a roof";
    Vector3 onMesh;
    // onMesh is read next, so the test stops if no walkable point lies within 0.5 m.
    ASSERT_TRUE(Navigation::SamplePosition(rest, 0.5f, onMesh));
    EXPECT_LT(Across(onMesh, rest), 0.3f) << "where the player can walk";
    // The plain step of (+1, +1) is about 1.41 m, which leaves some room for drift or for another
    // side of the body.
    EXPECT_LT(Across(fell, rest), 2.f) << "beside the body";
    EXPECT_FALSE(cash->GetComponent<CashPick>()->collected);
  }
}

}  // namespace
