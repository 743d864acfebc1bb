#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/core/MeshShape.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "kit/BodyPart.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/Grenade.h"
#include "kit/KitInput.h"
#include "kit/KitLayers.h"

namespace {

// An enemy standing at the origin, facing +z, that does nothing until it is killed.
class RagdollTest : public KitTest {
 protected:
  GameObject* Stand() {
    GameObject* enemy = SpawnEnemy({0, 0, 0}, true);
    enemy->GetComponent<EnemyAI>()->SetEnabled(false);
    Frames(1);
    return enemy;
  }
  static bool AtRest(const EnemyDamage& d) {
    return std::all_of(d.bodies().begin(), d.bodies().end(), [](const Rigidbody* b) { return b->isKinematic; });
  }
  // How far apart the two ends of the worst joint are.
  static float WorstJointGap(const GameObject& enemy) {
    float worst = 0;
    for (const Joint* j : enemy.GetComponentsInChildren<Joint>())
      worst = std::max(worst, Vector3::Distance(j->WorldAnchor(), j->ConnectedWorldAnchor()));
    return worst;
  }
  // Runs the fall until the ragdoll is laid to rest (or the cap plus a little), noting the worst
  // joint gap seen on the way.
  float FallToRest(const EnemyDamage& d) {
    float worst = 0;
    const double end = Time::time + settings().enemy.ragdollRestSeconds + 0.5;
    while (!AtRest(d) && Time::time < end) {
      Frames(1);
      worst = std::max(worst, WorstJointGap(d.gameObject()));
    }
    return worst;
  }
};

// A kill from in front, from behind and by a blast at the feet: the parts stay joined, fall away
// from the attacker, end on the ground (not in it, not standing), and rest on the corpse layer.
TEST_F(RagdollTest, AKilledEnemyFallsJoinedAndComesToRestOnTheGround) {
  struct Case {
    const char* name;
    Vector3 attacker;
    bool blast;
    float fallsTowardZ;  // the sign of the head's travel along z
  };
  const Case cases[] = {
      {"shot from the front", {0, 1.6f, 10}, false, -1},
      {"shot from behind", {0, 1.6f, -10}, false, 1},
      {"killed by a blast at its feet", {0, 0.06f, -0.5f}, true, 1},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* enemy = Stand();
    EnemyDamage& d = *enemy->GetComponent<EnemyDamage>();
    ASSERT_EQ(d.bodies().size(), 11u);
    ASSERT_EQ(enemy->GetComponentsInChildren<Joint>().size(), 10u);
    if (c.blast) {
      GameObject* g = GameObject::Create("Grenade");
      g->transform().SetPosition(c.attacker);
      auto* grenade = g->AddComponent<Grenade>();
      grenade->thrower = c.attacker;
      grenade->fuseSeconds = 0;
      Frames(2);
    } else {
      enemy->FindChild("Chest")->GetComponent<BodyPart>()->ApplyDamage(1000, c.attacker);
    }
    ASSERT_TRUE(d.ragdollActive);
    const float worstGap = FallToRest(d);
    EXPECT_TRUE(AtRest(d)) << "laid to rest within the cap";
    // A blast at the feet throws the light hands and shins hardest: a few centimetres of give.
    EXPECT_LT(worstGap, 0.08f) << "the joints held through the fall";
    EXPECT_LT(WorstJointGap(*enemy), 0.03f);
    for (const Collider* shape : enemy->GetComponentsInChildren<Collider>()) {
      const std::string& name = shape->gameObject().name;
      EXPECT_GT(shape->WorldBounds().min.y, -0.03f) << name << " is not sunk into the ground";
      EXPECT_LT(shape->WorldBounds().min.y, 0.45f) << name << " lies on the ground";
      EXPECT_EQ(shape->gameObject().layer, KitLayers::kCorpse) << name;
    }
    const Vector3 head = enemy->FindChild("Head")->transform().position();
    EXPECT_LT(head.y, 0.5f) << "not standing";
    EXPECT_GT(head.z * c.fallsTowardZ, 0.6f) << "toppled away from the attacker";
    Object::Destroy(enemy);
    Frames(2);
  }
}

// Each part carries the soldier's model of it at the extents of its own hit zone, so what is seen
// is what is hit and a ragdoll shows as it falls; the rifle goes down with the chest that holds it.
TEST_F(RagdollTest, EveryPartIsDrawnOverItsHitZoneAndFallsWithIt) {
  Start();
  GameObject* enemy = Stand();
  int parts = 0;
  for (const BodyPart* part : enemy->GetComponentsInChildren<BodyPart>()) {
    const GameObject& g = part->gameObject();
    const auto* look = g.GetComponent<MeshShape>();
    ASSERT_NE(look, nullptr) << g.name;
    EXPECT_EQ(look->model.rfind("Soldier", 0), 0u) << g.name << " shows " << look->model;
    Vector3 extents;
    if (const auto* box = g.GetComponent<BoxCollider>()) extents = box->size;
    if (const auto* ball = g.GetComponent<SphereCollider>()) extents = Vector3::one() * (2 * ball->radius);
    if (const auto* capsule = g.GetComponent<CapsuleCollider>())
      extents = {2 * capsule->radius, capsule->height, 2 * capsule->radius};
    EXPECT_EQ(look->size, extents) << g.name;
    ++parts;
  }
  ASSERT_EQ(parts, 11);
  const GameObject* chest = enemy->FindChild("Chest");
  const GameObject* gun = chest->FindChild("Gun");
  ASSERT_NE(gun, nullptr);
  ASSERT_NE(gun->GetComponent<MeshShape>(), nullptr);
  const Vector3 held = chest->transform().InverseTransformPoint(gun->transform().position());

  chest->GetComponent<BodyPart>()->ApplyDamage(1000, {0, 1.6f, 10});
  FallToRest(*enemy->GetComponent<EnemyDamage>());
  EXPECT_LT(chest->transform().position().y, 0.5f) << "fallen";
  EXPECT_LT(Vector3::Distance(chest->transform().InverseTransformPoint(gun->transform().position()), held), 1e-3f);
}

// Alive, the enemy stops the player's bullets and the player; at rest, its body stops neither.
TEST_F(RagdollTest, ARestingRagdollStopsNoBulletAndNoWalker) {
  PlayerRig rig;
  Start([&rig](Scene& s) { rig = MakePlayer(s, {0, 0, -4}); });
  GameObject* enemy = Stand();
  EnemyDamage& d = *enemy->GetComponent<EnemyDamage>();
  const Vector3 at = enemy->FindChild("Chest")->transform().position();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(at + Vector3{0, 0, -3}, {0, 0, 1}, hit, 6, KitLayers::kPlayerShots));
  EXPECT_EQ(hit.gameObject()->GetComponentInParent<EnemyDamage>(), &d) << "alive, it stops a bullet";

  d.ApplyDamage(1000, {0, 1.6f, 10});  // falls back towards the player
  FallToRest(d);
  ASSERT_TRUE(AtRest(d));
  for (const Collider* shape : enemy->GetComponentsInChildren<Collider>()) {
    const Vector3 c = shape->WorldBounds().center();
    for (const Vector3 dir : {Vector3{0, 0, 1}, Vector3{0, -1, 0}}) {
      RaycastHit through;
      const bool any = Physics::Raycast(c - dir * 2, dir, through, 4, KitLayers::kPlayerShots);
      EXPECT_TRUE(!any || !through.gameObject()->GetComponentInParent<EnemyDamage>())
          << shape->gameObject().name << " stops a shot";
    }
  }

  // The player walks forward over where the body lies and out the other side.
  rig.input->state.moveY = 1;
  Seconds(2);
  rig.input->state.moveY = 0;
  EXPECT_GT(rig.root->transform().position().z, 2.f) << "walked through the corpse";
  EXPECT_NEAR(rig.root->transform().position().y, 0.f, 0.05f) << "and did not climb it";
}

}  // namespace
