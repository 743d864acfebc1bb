/*
 * Checks the physics module through a live engine: ray casts and sphere overlaps, trigger entries,
 * falling bodies, and the list of still shapes. Tests build colliders under one scene root, then
 * query the static Physics calls directly or step frames and read what the components recorded.
 * Physics and Time are static state shared by the whole process, so the fixture resets it for a
 * new test. Order matters throughout: queries answer from the positions of the last sync, so a
 * move has to be followed by SyncTransforms or a frame before it shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Boots an engine with one empty scene, so that a test starts with a usable root and adds its own
// colliders to a world that is already running.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    ProcessStart::ResetAll();
    engine.AddScene("Test", [this](Scene& s) { root = s.CreateRoot("World"); });
    engine.Boot();
    // One frame is stepped before the test body, so colliders added by a test join a scene that
    // has already started, not one being built.
    engine.Step(kFrame);
  }

  // Position and layer are set before the component goes on, so the collider never exists at the
  // origin or on the wrong layer. The pointer returned is a plain one for the test to use, not to
  // delete.
  template <class C>
  C* Add(const std::string& name, Vector3 at, int layer = 0) {
    GameObject* g = root->AddChild(name);
    g->transform().SetPosition(at);
    g->layer = layer;
    return g->AddComponent<C>();
  }
  // Steps n frames of a sixtieth of a second each, so 240 frames are four seconds of game time at
  // normal speed.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  static constexpr double kFrame = 1.0 / 60;
  Engine engine;
  GameObject* root = nullptr;
};

TEST_F(PhysicsTest, ARayStopsAtTheNearestColliderOfEachShape) {
  auto* box = Add<BoxCollider>("Box", {0, 0, 10});
  box->size = {2, 2, 2};
  auto* sphere = Add<SphereCollider>("Sphere", {0, 0, 5});
  sphere->radius = 1;
  Add<CapsuleCollider>("Capsule", {0, 0, 20});  // radius 0.5, 2 tall
  struct Case {
    Vector3 origin, direction;
    const char* hit;
    float distance;
  };
  // Distances run to the near surface: the sphere's is 5 - 1 = 4, the box's side is at x = 1, so 3
  // - 1 = 2. The capsule's flank is at z = 20.5, so 30 - 20.5 = 9.5, and its top at y = 1, so 5 -
  // 1 = 4.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, "Sphere", 4},     // the sphere stands in front of the box
      {{3, 0, 10}, {-1, 0, 0}, "Box", 2},      // from the side into the box
      {{0, 0, 30}, {0, 0, -1}, "Capsule", 9.5f},
      {{0, 5, 20}, {0, -1, 0}, "Capsule", 4},  // down onto the capsule's top cap
      {{0, 0, 10}, {0, 1, 0}, "Box", 0},       // starting inside
      {{5, 0, 0}, {0, 0, 1}, nullptr, 0},      // beside everything
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool got = Physics::Raycast(c.origin, c.direction, hit);
    ASSERT_EQ(got, c.hit != nullptr) << (c.hit ? c.hit : "miss");
    // An expected miss ends here, because c.hit is null then and must not reach the name
    // comparison.
    if (!got) continue;
    EXPECT_EQ(hit.gameObject()->name, c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.hit;
  }
}

TEST_F(PhysicsTest, GroundWallsAndFarAwayThingsAreAllFound) {
  auto* ground = Add<BoxCollider>("Ground", {0, -0.5f, 0});
  // One thick and 3000 wide around y = -0.5, so its top is at y = 0 and it reaches 1500 out, under
  // the far post too.
  ground->size = {3000, 1, 3000};
  Add<SphereCollider>("FarPost", {1200, 1, -900});
  Add<BoxCollider>("Crate", {-3, 0.5f, 7});
  struct Case {
    Vector3 origin, direction;
    float range;
    const char* hit;
  };
  // The crate's near face is at z = 6.5, which is 56.5 from z = -50: inside a range of 200,
  // outside one of 50. Those two rays run at y = 0.5, above the ground's top, so the ground can't
  // answer for the crate.
  const Case cases[] = {
      {{1200, 1, -880}, {0, 0, -1}, 100, "FarPost"},
      {{1190, 1, -880}, Vector3{10, 0, -20}.normalized(), 100, "FarPost"},
      {{-3, 5, 7}, {0, -1, 0}, 10, "Crate"},
      {{40, 2, 40}, {0, -1, 0}, 10, "Ground"},
      {{-3, 0.5f, -50}, {0, 0, 1}, 200, "Crate"},  // across many cells
      {{-3, 0.5f, -50}, {0, 0, 1}, 50, nullptr},   // stops short of it
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool got = Physics::Raycast(c.origin, c.direction, hit, c.range);
    ASSERT_EQ(got, c.hit != nullptr) << (c.hit ? c.hit : "miss");
    if (got) {
      EXPECT_EQ(hit.gameObject()->name, c.hit);
    }
  }
}

TEST_F(PhysicsTest, RotatedAndScaledBoxesAreHitWhereTheyAre) {
  auto* box = Add<BoxCollider>("Wall", {0, 0, 10});
  // The scale stretches the box along its own x, and the quarter turn then swings that long side
  // onto the world's z.
  box->transform().localScale = {4, 1, 1};
  box->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // now 4 deep, 1 wide
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Half of the depth of 4 stands before the centre, so the face is at 10 - 2 = 8.
  EXPECT_NEAR(hit.distance, 8.f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
  // At x = 1 the ray passes a wall reaching only 0.5 to the side. If the turn were ignored, the
  // wall would reach 2 and be hit.
  EXPECT_FALSE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, hit));
}

// The boxes are one unit deep, so along the ray the trigger starts at 1.5, the box on layer 8 at
// 2.5 and the far one at 5.5.
TEST_F(PhysicsTest, MasksAndTriggersDecideWhatARaySees) {
  auto* near = Add<BoxCollider>("NearOnLayer8", {0, 0, 3}, 8);
  auto* trigger = Add<BoxCollider>("Trigger", {0, 0, 2});
  trigger->isTrigger = true;
  Add<BoxCollider>("Far", {0, 0, 6});
  (void)near;
  RaycastHit hit;
  // With default arguments the ray passes through the nearer trigger and sees layer 8.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "NearOnLayer8");
  // Clearing bit 8 of the mask hides the near box, and the trigger is still passed over, which
  // leaves the far box.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~(1 << 8)));
  EXPECT_EQ(hit.gameObject()->name, "Far");
  // The last argument lets triggers be hit, and the trigger is the nearest of the three.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::kAllLayers, true));
  EXPECT_EQ(hit.gameObject()->name, "Trigger");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 2.f));  // within 2 only the trigger
  // Switching an object off shows in the very next query, without the sync that a move needs.
  near->gameObject().SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Far");
}

TEST_F(PhysicsTest, ATeleportedColliderIsFoundOnceTransformsAreSynced) {
  auto* box = Add<BoxCollider>("Box", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The query above has already run in this frame, so the new place has to be brought in by the
  // sync.
  box->transform().SetPosition({50, 0, 5});
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(Physics::Raycast({50, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsTest, QueriesSeeCollidersWhereTheyWereAtTheLastSync) {
  // The crate's own transform never changes: only its parent moves.
  GameObject* cart = root->AddChild("Cart");
  cart->transform().SetPosition({0, 0, 5});
  auto* crate = cart->AddChild("Crate")->AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));  // the frame's first query fills the grid
  // Noticing this move takes the crate's world position: a check of its local transform alone
  // would find nothing changed.
  cart->transform().SetPosition({30, 0, 5});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit)) << "same frame, no sync: where it was";
  EXPECT_FALSE(Physics::Raycast({30, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(crate->Raycast({{30, 0, 0}, {0, 0, 1}}, 100, hit)) << "asked itself, a collider answers where it is";
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(Physics::Raycast({30, 0, 0}, {0, 0, 1}, hit));
  cart->transform().SetPosition({0, 0, 5});
  Frames(1);  // a new frame sees the move without a sync
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::Raycast({30, 0, 0}, {0, 0, 1}, hit));
}

// Shapes of every kind, some on moving parents, moved between syncs in the ways a level moves:
// small steps, jumps across the level, a crowd into one spot (more than a cell keeps room for),
// one out past the level's edge and back. After each sync the grid's answers must be those of
// asking every collider itself, nearest first and in registration order.
TEST_F(PhysicsTest, AfterMovesTheGridAnswersAsAskingEveryColliderWould) {
  // The fixed seed makes a failing round repeatable. All draws come from this one generator, so
  // adding or removing one changes everything drawn after it.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> spread(-20.f, 20.f), unit(0.f, 1.f);
  auto* ground = Add<BoxCollider>("Ground", {0, -0.5f, 0});
  ground->size = {60, 1, 60};
  std::vector<GameObject*> racks;
  for (int i = 0; i < 4; ++i) racks.push_back(root->AddChild("Rack" + std::to_string(i)));
  // Kept in the order the colliders are registered, ground first, because the hand-made answers
  // below are compared in that order.
  std::vector<Collider*> all{ground};
  std::vector<GameObject*> things;
  for (int i = 0; i < 60; ++i) {
    // Every fifth thing hangs on a rack, twelve in all and three to a rack; thing 25, for example,
    // goes to rack 25 / 5 % 4 = 1.
    GameObject* g = (i % 5 == 0 ? racks[i / 5 % 4] : root)->AddChild("Thing" + std::to_string(i));
    g->transform().SetPosition({spread(rng), 0.5f + unit(rng), spread(rng)});
    g->transform().SetRotation(Quaternion::Euler(0, unit(rng) * 360, 0));
    switch (i % 3) {
      case 0: g->AddComponent<BoxCollider>()->size = {0.5f + unit(rng) * 3, 1, 0.5f + unit(rng)}; break;
      case 1: g->AddComponent<SphereCollider>()->radius = 0.2f + unit(rng); break;
      default: g->AddComponent<CapsuleCollider>()->center = {0, 0.5f, 0}; break;
    }
    all.push_back(g->GetComponent<Collider>());
    things.push_back(g);
  }
  // The modulo keeps the index within the list even if the draw comes out as 1.
  auto pick = [&] { return things[static_cast<std::size_t>(unit(rng) * things.size()) % things.size()]; };
  // The round picks the move by its remainder of five, so 40 rounds run each move eight times. The
  // fourth and fifth are a pair: round 3 sends thing 3 out to 80, past the ground's edge at 30,
  // and round 4 brings back thing (4 - 1) = 3.
  const std::function<void(int)> moves[] = {
      [&](int) {
        for (int k = 0; k < 10; ++k) pick()->transform().localPosition += Vector3{0.3f, 0, -0.2f};
      },
      [&](int) {
        for (int k = 0; k < 5; ++k) pick()->transform().SetPosition({spread(rng), 1, spread(rng)});
      },
      [&](int) {
        for (int k = 0; k < 8; ++k) pick()->transform().SetPosition({3 + unit(rng) * 0.5f, 1, -7 + unit(rng) * 0.5f});
      },
      [&](int round) { things[round % things.size()]->transform().SetPosition({80, 1, 80}); },
      [&](int round) {
        things[(round - 1) % things.size()]->transform().SetPosition({spread(rng), 1, spread(rng)});
        // Moving and turning a rack carries its three things along while their own local
        // transforms stay as they were.
        racks[round % racks.size()]->transform().localPosition += Vector3{spread(rng) * 0.2f, 0, 1.5f};
        racks[round % racks.size()]->transform().Rotate({0, 35, 0});
      },
  };
  // The nearest hit of every collider asked itself, against what the grid answers. By hand along
  // the direction Physics::Raycast casts, as it normalises what it is given once more.
  auto compareRay = [&](Vector3 from, Vector3 to, const std::string& what) {
    const Vector3 direction = (to - from).normalized();
    const Ray ray{from, direction.normalized()};
    RaycastHit byHand, hit;
    bool found = false;
    for (Collider* c : all) {
      RaycastHit h;
      // The strict comparison keeps the earlier registered collider when two are equally far,
      // which is the tie rule the grid is held to.
      if (c->Raycast(ray, 100, h) && (!found || h.distance < byHand.distance)) {
        byHand = h;
        found = true;
      }
    }
    const bool got = Physics::Raycast(from, direction, hit, 100);
    EXPECT_EQ(got, found) << what;
    // Without a hit on both sides there is no collider or distance to compare.
    if (!got || !found) return;
    EXPECT_EQ(hit.collider, byHand.collider) << what;
    // Compared exactly, not within a tolerance: both sides cast the same ray, so the grid may
    // change which colliders are asked but not the answer.
    EXPECT_EQ(hit.distance, byHand.distance) << what;
  };
  for (int round = 0; round < 40; ++round) {
    moves[round % std::size(moves)](round);
    // Both the grid and the hand-made answers must speak of the same positions, as a collider
    // asked directly uses where it is now.
    Physics::SyncTransforms();
    const std::string inRound = "round " + std::to_string(round);
    for (int r = 0; r < 60; ++r)
      compareRay({spread(rng) * 1.5f, 6, spread(rng) * 1.5f}, {spread(rng), unit(rng) * 2, spread(rng)},
                 inRound + " ray " + std::to_string(r));
    // One straight down onto each thing, so every collider is looked for in the cells it stands in.
    for (GameObject* g : things) {
      // Taken from the world bounds, since a capsule's centre is offset by 0.5 and a thing may
      // hang on a turned rack.
      const Vector3 onto = g->GetComponent<Collider>()->WorldBounds().center();
      compareRay(onto + Vector3{0.01f, 6, 0}, onto, inRound + " onto " + g->name);
    }
    for (int q = 0; q < 10; ++q) {
      const Vector3 c{spread(rng), 1, spread(rng)};
      const float radius = 0.5f + unit(rng) * 4;
      std::vector<Collider*> byHand;
      for (Collider* col : all)
        if (col->OverlapsSphere(c, radius)) byHand.push_back(col);
      // Comparing whole vectors checks the order as well as the members, so a collider listed
      // twice or out of registration order fails.
      EXPECT_EQ(Physics::OverlapSphere(c, radius), byHand) << inRound << " sphere " << q;
    }
  }
}

TEST_F(PhysicsTest, SphereOverlapFindsTouchingShapesOnly) {
  Add<SphereCollider>("Touching", {2.4f, 0, 0});  // radius 0.5, edge at 1.9
  Add<BoxCollider>("Corner", {0, 2.2f, 0});        // edge at 1.7
  Add<SphereCollider>("Apart", {0, 0, 3});
  Add<CapsuleCollider>("Masked", {-1, 0, 0}, 3);
  std::vector<std::string> names;
  // Apart's edge is at 3 - 0.5 = 2.5, beyond the radius of 2. Masked does overlap, but bit 3 is
  // cleared from the mask.
  for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 2.f, ~(1 << 3))) names.push_back(c->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"Touching", "Corner"}));
}

// Writes down the name of the other collider for each entry, so a test can check the count and the
// order of events.
class EntryCounter : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { entries.push_back(other.gameObject().name); }
  std::vector<std::string> entries;
};

TEST_F(PhysicsTest, ATriggerReportsEachEntryOnceUntilTheBodyLeavesAndComesBack) {
  auto* zone = Add<BoxCollider>("Zone", {0, 0, 0});
  zone->isTrigger = true;
  zone->size = {2, 2, 2};
  auto* zoneLog = zone->gameObject().AddComponent<EntryCounter>();
  auto* ball = Add<SphereCollider>("Ball", {5, 0, 0});
  ball->radius = 0.25f;
  auto* body = ball->gameObject().AddComponent<Rigidbody>();
  // Kinematic, so the ball doesn't fall and goes just where the test puts it.
  body->isKinematic = true;
  auto* ballLog = ball->gameObject().AddComponent<EntryCounter>();
  Add<BoxCollider>("StillCrate", {0.5f, 0, 0});  // inside the zone but never moves: no event

  Frames(2);
  EXPECT_TRUE(zoneLog->entries.empty());
  ball->transform().SetPosition({0.5f, 0, 0});
  // Three frames inside must still give a single entry on each side. The ball also overlaps the
  // still crate, which is no trigger and so adds nothing to its log.
  Frames(3);
  EXPECT_EQ(zoneLog->entries, std::vector<std::string>{"Ball"});
  EXPECT_EQ(ballLog->entries, std::vector<std::string>{"Zone"});
  ball->transform().SetPosition({5, 0, 0});
  // This frame lets the physics see the ball outside; without it, the two moves would look like
  // one move within the zone.
  Frames(1);
  ball->transform().SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_EQ(zoneLog->entries, (std::vector<std::string>{"Ball", "Ball"}));
}

// Five pickups touched by one body in the same frame. They are registered (made active) in an
// order chosen against or along where their colliders sit in memory, with unrelated allocations
// between them; the events must follow the registration order either way, never the addresses.
TEST_F(PhysicsTest, EntriesOfOneFrameComeInRegistrationOrderWhereverTheHeapPutTheColliders) {
  struct Case {
    const char* name;
    bool againstAddresses;
    float z;  // each case on its own strip
  };
  const Case cases[] = {
      {"registered along the addresses", false, 0},
      {"registered against the addresses", true, 20},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<int>> ballast;  // kept until the end of the case
    std::vector<BoxCollider*> pickups;
    for (int k = 0; k < 5; ++k) {
      GameObject* g = root->AddChild(std::string(c.name) + " pickup " + std::to_string(k));
      // Switched off before the collider is added, so that registration waits for SetActive(true)
      // below and its order can be chosen.
      g->SetActive(false);
      // Pickups 0.5 wide stand 0.6 apart, from x = 0 to x = 2.4, so they don't touch and the
      // middle one is at 1.2.
      g->transform().SetPosition({k * 0.6f, 0, c.z});
      auto* box = g->AddComponent<BoxCollider>();
      box->isTrigger = true;
      box->size = {0.5f, 0.5f, 0.5f};
      g->AddComponent<EntryCounter>();
      pickups.push_back(box);
      ballast.emplace_back(static_cast<std::size_t>(40 * (5 - k)), k);
    }
    // std::less gives a total order over pointers to unrelated objects, which the built-in < does
    // not promise.
    std::sort(pickups.begin(), pickups.end(), std::less<>());
    if (c.againstAddresses) std::reverse(pickups.begin(), pickups.end());
    std::vector<std::string> registered;
    for (BoxCollider* p : pickups) {
      p->gameObject().SetActive(true);
      registered.push_back(p->gameObject().name);
    }
    // Starts ten units off the strip, out of reach, so that one jump makes it enter all five in
    // the same frame.
    auto* player = Add<SphereCollider>(std::string(c.name) + " player", {1.2f, 0, c.z - 10});
    player->radius = 1.6f;  // reaches all five from the middle one
    player->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    auto* log = player->gameObject().AddComponent<EntryCounter>();
    Frames(1);
    player->transform().SetPosition({1.2f, 0, c.z});
    Frames(1);
    EXPECT_EQ(log->entries, registered) << c.name;
    std::vector<std::string> overlapping;
    // The outermost pickups are centred 1.2 away, but their near faces are at 0.95, so a radius of
    // 1 reaches all five. The trigger filter leaves out the player's own collider.
    for (Collider* found : Physics::OverlapSphere({1.2f, 0, c.z}, 1.f))
      if (found->isTrigger) overlapping.push_back(found->gameObject().name);
    EXPECT_EQ(overlapping, registered) << c.name;
  }
}

TEST_F(PhysicsTest, AZoneDestroyedThisFrameHearsNoMoreEntries) {
  class Heard : public Component {
   public:
    // Counts into an int owned by the test, because the component itself may be gone by the time
    // the result is read.
    explicit Heard(int* count) : count_(count) {}
    void OnTriggerEnter(Collider&) override { ++*count_; }
    int* count_;
  };
  int heard = 0;  // outlives the zone
  auto* zone = Add<BoxCollider>("Zone", {0, 0, 0});
  zone->isTrigger = true;
  zone->gameObject().AddComponent<Heard>(&heard);
  auto* ball = Add<SphereCollider>("Ball", {5, 0, 0});
  ball->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
  Frames(1);
  // The zone is marked before the ball jumps into it, so an entry would be counted if zones
  // awaiting destruction were still told.
  Object::Destroy(&zone->gameObject());  // goes at the end of the next frame
  ball->transform().SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_EQ(heard, 0);
}

TEST_F(PhysicsTest, TriggerEntriesArriveBeforeTheFramesUpdates) {
  // Stamps the frame of the entry and looks for the same number in Update. Were entries delivered
  // after the updates, the next Update would see a later frame and never match.
  class Watcher : public Component {
   public:
    void OnTriggerEnter(Collider&) override { enteredAt = Time::frameCount; }
    void Update() override {
      if (enteredAt == Time::frameCount) sawItInUpdate = true;
    }
    long long enteredAt = -1;
    bool sawItInUpdate = false;
  };
  auto* zone = Add<SphereCollider>("Zone", {0, 0, 0});
  zone->isTrigger = true;
  auto* watcher = zone->gameObject().AddComponent<Watcher>();
  // Placed inside the zone from the start: an overlap that exists when first seen counts as an
  // entry too.
  auto* mover = Add<SphereCollider>("Mover", {0.2f, 0, 0});
  mover->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
  Frames(2);
  EXPECT_TRUE(watcher->sawItInUpdate);
}

TEST_F(PhysicsTest, AFallingBodyLandsOnTheFloorAndRests) {
  auto* floor = Add<BoxCollider>("Floor", {0, -0.5f, 0});
  floor->size = {20, 1, 20};
  GameObject* crate = root->AddChild("Crate");
  crate->transform().SetPosition({0, 5, 0});
  auto* body = crate->AddComponent<Rigidbody>();
  crate->AddComponent<SphereCollider>()->radius = 0.2f;
  Frames(240);
  // A sphere of radius 0.2 resting on a floor whose top is at y = 0 has its centre at 0.2.
  EXPECT_NEAR(crate->transform().position().y, 0.2f, 0.02f);
  EXPECT_TRUE(body->grounded);
  // A single push has to set a resting body moving, and the height check afterwards shows it stays
  // on the floor as it travels.
  body->AddForce({3, 0, 0});
  Frames(120);
  EXPECT_GT(crate->transform().position().x, 0.3f);
  EXPECT_NEAR(crate->transform().position().y, 0.2f, 0.02f);
}

TEST_F(PhysicsTest, AFrozenGameMovesNoBody) {
  GameObject* crate = root->AddChild("Crate");
  crate->transform().SetPosition({0, 5, 0});
  crate->AddComponent<Rigidbody>();
  // The engine still steps its frames, but game time stands still, so the height is compared
  // exactly: not even one small step of gravity may get in.
  Time::timeScale = 0;
  Frames(30);
  EXPECT_EQ(crate->transform().position().y, 5.f);
}

}  // namespace

namespace {

// The still geometry is what has no body: a wall counts, a crate on a body and a trigger do not,
// and a wall moved makes the list be taken again.
TEST_F(PhysicsTest, StaticShapesListTheStillSolidsAndNoteAMove) {
  Add<BoxCollider>("Wall", {0, 0, 0})->size = {4, 3, 0.5f};
  Add<BoxCollider>("Crate", {5, 0, 0})->gameObject().AddComponent<Rigidbody>();
  Add<SphereCollider>("Zone", {-5, 0, 0})->isTrigger = true;
  // An assert, not an expect, because the next line indexes the first element. The frame holds
  // half sizes, so a width of 4 reads as 2.
  ASSERT_EQ(Physics::StaticShapes().size(), 1u);
  EXPECT_NEAR(Physics::StaticShapes()[0].frame.half.x, 2.f, 1e-5f);
  const auto version = Physics::StaticVersion();
  // Asking again without a change must give the same number, so that a caller can compare versions
  // to learn whether its copy is out of date.
  EXPECT_EQ(Physics::StaticVersion(), version);
  root->FindChild("Wall")->transform().SetPosition({3, 0, 0});
  Physics::SyncTransforms();
  EXPECT_GT(Physics::StaticVersion(), version);
  EXPECT_NEAR(Physics::StaticShapes()[0].frame.center.x, 3.f, 1e-5f);
  // A body with its collider coming and going leaves the still geometry, and its version, alone.
  const auto moved = Physics::StaticVersion();
  // For a moment the collider stands without a body, as the Rigidbody is added after it. That
  // moment must not count as a change to the still geometry.
  Add<SphereCollider>("Thrown", {0, 2, 0})->gameObject().AddComponent<Rigidbody>();
  Frames(2);
  EXPECT_EQ(Physics::StaticVersion(), moved);
  EXPECT_EQ(Physics::StaticShapes().size(), 1u);
}

}  // namespace
