/*
 * Plays mission, player and pickup requests through the automation console against a small scene,
 * and checks the replies together with what changed in the game. The fixture makes a headless
 * game, registers its scenes and enters the yard, whose builder points the kit's static hooks at
 * the fixture's own records. A request then travels as JSON text through the console into the kit,
 * and a test compares the reply with the hook records and the live components. Requests that
 * damage or move take effect at once, while trigger entries, removals and pickups need a step or a
 * wait first. The weapon test at the end leaves the console aside and builds a rig directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "app/Game.h"
#include "app/automation/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/BodyPart.h"
#include "kit/EnemyDamage.h"
#include "kit/KitHooks.h"
#include "kit/KitPrefabs.h"
#include "kit/KitSettings.h"
#include "kit/LookControl.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "kit/WeaponPickup.h"
#include "scenes/CashPickup.h"

using nlohmann::json;

namespace {

// Who walked into the zone it sits on, in order.
class EntryCounter : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().name); }
  // Repeated entries are kept, so a second report for the same visit would break the exact
  // comparison in the teleport test.
  std::vector<std::string> entered;
};

// The part is held by name and the info by value, because the hook hands over references that are
// only good during the call.
struct PartHit {
  std::string part;
  HeadShotInfo info;
};

// Off to the side and behind the player's start at the origin, so nobody is inside the zone until
// a test teleports the player there.
const Vector3 kZone{10, 0, -10};

// A small yard with the kit's own player and enemies, added to the build list after the game is
// made and loaded the way the game loads a scene. The player stands at the origin; the enemies
// stand 30 m ahead with their backs to it, so none sees the player or fires. "Level1" holds
// Enemy1 (ragdoll) and Enemy2 (one body), "Level2" is switched off and holds Sleeper, Enemy3
// (ragdoll) stands on its own, and Dummy is bare damage with no hit zones. The builder fills
// the kit's hooks as the mission's builder will, so every test sees whether they ran.
class MissionRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine& engine = game->engine();
    engine.AddScene("Yard", [this](Scene& s) { BuildYard(s); });
    engine.AddScene("EmptyYard", [](Scene& s) { Ground(s); });
    Enter("Yard");
  }

  // The request is dumped to text first, so it passes through the console's own parsing as a typed
  // line would.
  json Ask(const json& request) { return console.Handle(request.dump()); }
  json Enemies() { return Ask({{"op", "mission.enemies"}})["enemies"]; }
  std::vector<std::string> EnemyNames() {
    std::vector<std::string> names;
    for (const json& e : Enemies()) names.push_back(e["name"]);
    return names;
  }
  json EnemyFacts(const std::string& name) {
    for (const json& e : Enemies())
      if (e["name"] == name) return e;
    // An enemy that is not listed gives null. Indexing that null gives null again, so a comparison
    // with an expected value fails instead of crashing, but a get of a number from it throws.
    return nullptr;
  }
  // The name must exist, as the result is dereferenced unchecked. Tests also use this to reach
  // objects on the switched-off level, which the enemy list leaves out.
  GameObject& Named(const char* name) { return *game->engine().FindAny(name); }
  PlayerBody& Player() { return *Named("Player").GetComponent<PlayerBody>(); }

  // LoadScene alone is not enough: the step runs the frame after which the new scene is the
  // current one. The assertion leaves only this helper, but a fatal failure during SetUp still
  // keeps the test body from running.
  void Enter(const char* scene) {
    SceneManager::LoadScene(scene);
    ASSERT_EQ(Ask({{"op", "step"}})["scene"], scene);
  }

  static void Ground(Scene& s) {
    GameObject* ground = s.CreateRoot("Ground");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height at which the
    // player and enemies are placed.
    ground->transform().localPosition = {0, -0.5f, 0};
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
  }
  static void AddEnemy(GameObject* parent, const char* name, Vector3 at, bool ragdoll) {
    const Prefab prefab = EnemyPrefab(KitSettings::Current(), ragdoll);
    Object::Instantiate(prefab, at, Quaternion::identity(), parent)->name = name;
  }
  // The order of creation here is the hierarchy order the list tests expect: Enemy1, Enemy2,
  // Sleeper, Enemy3, Dummy. Moving a line changes the expected lists and the order in which a kill
  // of all enemies reports them.
  void BuildYard(Scene& s) {
    Ground(s);
    BuildPlayer(*s.CreateRoot("Player"), KitSettings::Current());
    GameObject* level1 = s.CreateRoot("Level1");
    AddEnemy(level1, "Enemy1", {-2, 0, 30}, true);
    AddEnemy(level1, "Enemy2", {0, 0, 30}, false);
    GameObject* level2 = s.CreateRoot("Level2");
    // Switched off before Sleeper is added, so that enemy is created under a parent that is
    // already inactive.
    level2->SetActive(false);
    AddEnemy(level2, "Sleeper", {2, 0, 30}, true);
    AddEnemy(nullptr, "Enemy3", {4, 0, 30}, true);
    GameObject* dummy = s.CreateRoot("Dummy");
    dummy->transform().localPosition = {6, 0, 30};
    dummy->AddComponent<EnemyDamage>();

    GameObject* zone = s.CreateRoot("Zone");
    zone->transform().localPosition = kZone;
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // With the centre raised by 1.5 the trigger stands on the ground and covers x 9 to 11, y 0 to
    // 3 and z -11 to -9.
    box->size = {2, 3, 2};
    box->center = {0, 1.5f, 0};
    counter = zone->AddComponent<EntryCounter>();

    // The hooks are static and capture this fixture, so building the yard again for the next test
    // replaces them with ones that point at the new fixture.
    KitHooks::enemyDeath = [this](EnemyDamage& e, bool, bool) { deaths.push_back(e.gameObject().name); };
    KitHooks::bodyPartHit = [this](BodyPart& p, const HeadShotInfo& info) {
      partHits.push_back({p.gameObject().name, info});
    };
    KitHooks::playerDeath = [this](PlayerBody&) { ++playerDeaths; };
  }

  // Before the game, which the hooks reach into until it is gone.
  std::vector<std::string> deaths;
  std::vector<PartHit> partHits;
  int playerDeaths = 0;
  // Members are made in declaration order and destroyed in reverse, so the folder exists before
  // the game is given its path and outlives the game.
  TempFolder folder;
  // The lambda is called on the spot, because the options have to be filled in before the game is
  // constructed.
  std::unique_ptr<Game> game = [this] {
    Options o;
    o.dataDir = folder.path();
    o.headless = o.automation = true;
    return std::make_unique<Game>(o);
  }();
  Console console{*game};
  // Set when the yard is built. The component belongs to the zone's object, so the fixture does
  // not delete it.
  EntryCounter* counter = nullptr;
};

TEST_F(MissionRequestsTest, TheListHoldsTheEnemiesOfActiveLevelsInHierarchyOrder) {
  const float full = KitSettings::Current().enemy.hitPoints;
  EXPECT_EQ(Enemies(), Enemies()) << "asking twice gives the same list";
  EXPECT_EQ(EnemyNames(), (std::vector<std::string>{"Enemy1", "Enemy2", "Enemy3", "Dummy"}))
      << "Sleeper's level is switched off";
  // Comparing the whole object also catches a missing or an extra field. The position is compared
  // exactly, so an enemy must not have drifted during the step that loaded the scene.
  EXPECT_EQ(EnemyFacts("Enemy1"), (json{{"name", "Enemy1"},
                                        {"position", json::array({-2.0, 0.0, 30.0})},
                                        {"hitPoints", full},
                                        {"dead", false},
                                        {"ragdoll", true}}));
  EXPECT_EQ(EnemyFacts("Enemy2")["ragdoll"], false);
  EXPECT_EQ(EnemyFacts("Dummy")["ragdoll"], false);

  Named("Level2").SetActive(true);
  EXPECT_EQ(EnemyNames(), (std::vector<std::string>{"Enemy1", "Enemy2", "Sleeper", "Enemy3", "Dummy"}))
      << "a level switched on shows its enemies where it stands";
}

// One kind of kill per row, each on its own enemy, all through the kit's damage path.
struct KillCase {
  const char* row;
  const char* enemy;
  // Copied as the start of the request; the test then adds the op and the name.
  json fields;
  const char* partHit;  // the hit zone the body-part hook hears about; "" when none is hit
  bool explosion;
};

TEST_F(MissionRequestsTest, EachKindOfKillGoesThroughTheKitsDamagePath) {
  const KillCase cases[] = {
      {"chest", "Enemy1", json::object(), "Chest", false},
      {"head shot", "Enemy2", {{"headshot", true}}, "Head", false},
      {"explosion", "Enemy3", {{"explosion", true}}, "", true},
      {"no hit zones: the damage itself", "Dummy", json::object(), "", false},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.row);
    // Cleared for each row so the count of one below is about this kill alone. The deaths are not
    // cleared, which is why only the last of them is looked at.
    partHits.clear();
    // The place reached in the list of played sounds before the kill. Handing it back as 'since'
    // keeps sounds from earlier rows out of the check.
    const std::size_t sounds = Ask({{"op", "played"}})["next"];
    json request = c.fields;
    request["op"] = "mission.kill";
    request["name"] = c.enemy;

    EXPECT_EQ(Ask(request), (json{{"ok", true}, {"killed", json::array({c.enemy})}}));
    EXPECT_EQ(deaths.back(), c.enemy) << "the death hook ran";
    EXPECT_EQ(EnemyFacts(c.enemy)["dead"], true);
    // No frame has run since the kill, so Enemy2, which is removed after its death, can still be
    // looked up here.
    const EnemyDamage& damage = *Named(c.enemy).GetComponent<EnemyDamage>();
    EXPECT_EQ(damage.lastHitExplosion, c.explosion);
    // An explosion and an enemy without hit zones both skip the body parts, so the part hook must
    // stay silent and there is no hit to examine.
    if (std::string(c.partHit).empty()) {
      EXPECT_TRUE(partHits.empty());
      continue;
    }
    ASSERT_EQ(partHits.size(), 1u);
    const PartHit& hit = partHits[0];
    EXPECT_EQ(hit.part, c.partHit);
    // The hook hears of the hit with its outcome known: the flag already says that this shot
    // killed.
    EXPECT_TRUE(hit.info.enemyDead);
    EXPECT_FALSE(hit.info.isExplosion);
    EXPECT_EQ(hit.info.hasHeadShotSound, hit.part == "Head");
    const std::vector<std::string> played = Ask({{"op", "played"}, {"since", sounds}})["sounds"];
    const bool headShotSound = std::find(played.begin(), played.end(), "headshot") != played.end();
    EXPECT_EQ(headShotSound, hit.part == "Head") << "the kit's own reward for a killing head shot";
    if (hit.part == "Head") {
      // Enemy2 stands 30 m from the player, so a distance under 15 shows that a requested head
      // shot is not measured from where the player stands.
      EXPECT_LT(hit.info.distance, 15.f) << "close enough for the game to count the head shot";
    } else {
      // Read before any frame runs, so the falling ragdoll has not yet moved the chest. For Enemy1
      // at (-2, 0, 30) the distance is a little over 30 m.
      const Vector3 chest = Named(c.enemy).FindChild("Chest")->transform().position();
      EXPECT_FLOAT_EQ(hit.info.distance, Vector3::Distance(Player().transform().position(), chest))
          << "shot from where the player stands";
    }
  }
}

TEST_F(MissionRequestsTest, AKilledEnemyIsRefusedASecondTimeAndOneWithoutARagdollIsRemoved) {
  for (const char* name : {"Enemy1", "Enemy2"})
    ASSERT_EQ(Ask({{"op", "mission.kill"}, {"name", name}})["killed"], json::array({name}));
  // Enemy1 is still in the scene as a ragdoll, so the answer is that it is dead and not that no
  // such enemy exists.
  EXPECT_EQ(Ask({{"op", "mission.kill"}, {"name", "Enemy1"}}),
            (json{{"ok", false}, {"error", "'Enemy1' is already dead"}}));
  EXPECT_EQ(deaths, (std::vector<std::string>{"Enemy1", "Enemy2"})) << "each death reported once";
  EXPECT_LE(EnemyFacts("Enemy1")["hitPoints"].get<float>(), 0.f);

  Ask({{"op", "wait"}, {"seconds", 1}});
  EXPECT_EQ(EnemyNames(), (std::vector<std::string>{"Enemy1", "Enemy3", "Dummy"}))
      << "the ragdoll stays where it fell; the one-body enemy is gone";
}

TEST_F(MissionRequestsTest, AllKillsTheLivingInListOrderAndLeavesSwitchedOffLevelsAlone) {
  // Enemy2 is dead but no frame has removed it, so killing all has to pass over a dead enemy that
  // is still in the scene.
  ASSERT_EQ(Ask({{"op", "mission.kill"}, {"name", "Enemy2"}})["ok"], true);
  deaths.clear();
  EXPECT_EQ(Ask({{"op", "mission.kill"}, {"all", true}}),
            (json{{"ok", true}, {"killed", json::array({"Enemy1", "Enemy3", "Dummy"})}}));
  EXPECT_EQ(deaths, (std::vector<std::string>{"Enemy1", "Enemy3", "Dummy"}));
  EXPECT_FALSE(Named("Sleeper").GetComponent<EnemyDamage>()->dead());
  // With only dead enemies left the request is an error, not a success with an empty list. Sleeper
  // is alive but does not count, as its level is off.
  EXPECT_EQ(Ask({{"op", "mission.kill"}, {"all", true}})["error"], "every enemy is dead already");
}

TEST_F(MissionRequestsTest, PlayerDamageGoesThroughThePlayersBodyToItsDeath) {
  const float start = Player().hitPoints;
  EXPECT_EQ(Ask({{"op", "player.damage"}, {"amount", 30}}),
            (json{{"ok", true}, {"hitPoints", start - 30}, {"dead", false}}));
  // Hit points are not held at zero: a start of 100 would read 70 after the first request and -930
  // after this one.
  EXPECT_EQ(Ask({{"op", "player.damage"}, {"amount", 1000}}),
            (json{{"ok", true}, {"hitPoints", start - 1030}, {"dead", true}}));
  EXPECT_EQ(playerDeaths, 1);
  EXPECT_EQ(Ask({{"op", "player.damage"}, {"amount", 5}}),
            (json{{"ok", true}, {"hitPoints", start - 1030}, {"dead", true}}))
      << "a dead player takes no more";
  EXPECT_EQ(playerDeaths, 1);
}

TEST_F(MissionRequestsTest, ATeleportIsSeenByQueriesAtOnceAndByTriggersOnTheNextStep) {
  // One metre up, so the half-metre sphere spans y 0.5 to 1.5 and stays clear of the ground.
  const Vector3 probe = kZone + Vector3{0, 1, 0};
  const auto playerNearZone = [&] {
    for (Collider* c : Physics::OverlapSphere(probe, 0.5f))
      if (c->gameObject().name == "Player") return true;
    return false;
  };
  ASSERT_FALSE(playerNearZone());  // fills this frame's query grid with the player at the origin

  EXPECT_EQ(Ask({{"op", "player.teleport"}, {"position", {kZone.x, kZone.y, kZone.z}}, {"yaw", 90}}),
            (json{{"ok", true}, {"position", json::array({10.0, 0.0, -10.0})}}));
  // No step comes between the teleport and this query, so an answer from the grid filled above
  // would still miss the player.
  EXPECT_TRUE(playerNearZone());
  EXPECT_TRUE(counter->entered.empty()) << "entries are reported by a frame, not by the request";

  Ask({{"op", "step"}, {"frames", 2}});
  // Two frames pass with the player inside, yet the entry is recorded once.
  EXPECT_EQ(counter->entered, (std::vector<std::string>{"Player"}));
  // The look keeps a yaw of its own on the camera, so turning only the body would leave the two
  // disagreeing.
  const LookControl& look = *Named("MainCamera").GetComponent<LookControl>();
  EXPECT_NEAR(look.yaw, 90.f, 1e-3f) << "the look carries on from the new heading";
  // A yaw of 90 turns forward from +z to +x, so its x part is close to 1.
  EXPECT_NEAR(Player().transform().forward().x, 1.f, 1e-4f);
}

struct Refused {
  const char* line;
  const char* error;
};

// Refusals change nothing: after every row the enemies and the player are as they were.
TEST_F(MissionRequestsTest, BadRequestsAreRefusedAndChangeNothing) {
  // The rows with 1e300 are valid JSON and fit a double, but lie far beyond the range of a float.
  // A false 'all' counts as not given, so it gets the same answer as a request with neither field.
  const Refused cases[] = {
      {R"({"op":"mission.kill"})", "give exactly one of the fields 'name' and 'all'"},
      {R"({"op":"mission.kill","all":false})", "give exactly one of the fields 'name' and 'all'"},
      {R"({"op":"mission.kill","name":"Enemy1","all":true})", "give exactly one of the fields 'name' and 'all'"},
      {R"({"op":"mission.kill","name":"Nobody"})", "no enemy named 'Nobody'"},
      // Its level is switched off, so it is not in the scene as far as a player can tell.
      {R"({"op":"mission.kill","name":"Sleeper"})", "no enemy named 'Sleeper'"},
      {R"({"op":"mission.kill","name":"Enemy1","headshot":"yes"})", "field 'headshot' must be true or false"},
      {R"({"op":"mission.kill","name":"Enemy1","headshot":true,"explosion":true})",
       "a kill is a head shot or an explosion, not both"},
      {R"({"op":"mission.kill","name":"Dummy","headshot":true})", "'Dummy' has no head"},
      // Dummy comes last in the list: the others must not have been shot first.
      {R"({"op":"mission.kill","all":true,"headshot":true})", "'Dummy' has no head"},
      {R"({"op":"player.damage"})", "missing field 'amount'"},
      {R"({"op":"player.damage","amount":0})", "field 'amount' must be above 0"},
      {R"({"op":"player.damage","amount":-5})", "field 'amount' must be above 0"},
      {R"({"op":"player.damage","amount":1e300})", "field 'amount' is too large"},
      {R"({"op":"player.teleport"})", "missing field 'position'"},
      {R"({"op":"player.teleport","position":[1,2]})", "field 'position' must be [x, y, z], three numbers"},
      {R"({"op":"player.teleport","position":[1,"a",3]})", "field 'position' must be [x, y, z], three numbers"},
      {R"({"op":"player.teleport","position":[1,1e300,3]})", "field 'position' must be [x, y, z], three numbers"},
      {R"({"op":"player.teleport","position":[1,2,3],"yaw":"north"})", "field 'yaw' must be a number"},
  };
  const json before = Enemies();
  const float hitPoints = Player().hitPoints;
  const Vector3 standing = Player().transform().position();
  for (const Refused& c : cases) {
    EXPECT_EQ(console.Handle(c.line), (json{{"ok", false}, {"error", c.error}})) << c.line;
    // The list carries hit points and positions, so a wound that does not kill shows up here as
    // well.
    EXPECT_EQ(Enemies(), before) << c.line;
    EXPECT_TRUE(deaths.empty()) << c.line;
    EXPECT_EQ(Player().hitPoints, hitPoints) << c.line;
    EXPECT_TRUE(Player().transform().position() == standing) << c.line;
  }
}

TEST_F(MissionRequestsTest, ASceneWithNoOneInItIsSaidSo) {
  Enter("EmptyYard");
  // An empty array is expected; a reply without the field would give null and fail.
  EXPECT_EQ(Enemies(), json::array());
  // The second row names an enemy, and the empty scene is reported ahead of the unknown name.
  const Refused cases[] = {
      {R"({"op":"mission.kill","all":true})", "there is no enemy in the scene"},
      {R"({"op":"mission.kill","name":"Enemy1"})", "there is no enemy in the scene"},
      {R"({"op":"player.damage","amount":10})", "there is no player in the scene"},
      {R"({"op":"player.teleport","position":[0,0,0]})", "there is no player in the scene"},
  };
  for (const Refused& c : cases)
    EXPECT_EQ(console.Handle(c.line), (json{{"ok", false}, {"error", c.error}})) << c.line;
}

}  // namespace

namespace {

// A pickup of each kind in the yard: cash as a dead enemy leaves it, and a weapon on the ground.
TEST_F(MissionRequestsTest, PickupsAreListedWithTheirKindAndCollectedByWalkingOntoThem) {
  // Placed at (0, 0, 10) but expected near (1, 0, 11) below, since the cash moves itself by about
  // one metre in x and z as it comes out.
  Object::Instantiate(CashPickupPrefab(), {0, 0, 10}, Quaternion::identity());
  GameObject* gun = game->engine().activeScene()->CreateRoot("DroppedGun");
  gun->transform().localPosition = {-20, 0, 0};
  gun->AddComponent<WeaponPickup>()->weaponNumber = 3;
  Ask({{"op", "wait"}, {"seconds", 3}});  // the cash has risen and settled

  const json pickups = Ask({{"op", "mission.pickups"}})["pickups"];
  ASSERT_EQ(pickups.size(), 2u) << pickups.dump();
  EXPECT_EQ(pickups[0]["kind"], "cash");
  EXPECT_EQ(pickups[0]["value"], 200);
  EXPECT_EQ(pickups[0]["collected"], false);
  const json at = pickups[0]["position"];
  EXPECT_NEAR(at[0].get<double>(), 1, 0.3);
  EXPECT_LT(at[1].get<double>(), 0.3) << "fallen to the ground";
  EXPECT_NEAR(at[2].get<double>(), 11, 0.3);
  EXPECT_EQ(pickups[1], (json{{"kind", "weapon"},
                              {"name", "DroppedGun"},
                              {"position", json::array({-20.0, 0.0, 0.0})},
                              {"weaponNumber", 3},
                              {"collected", false}}));

  // Beside it nothing happens; one step onto it and the next frame collects it.
  Ask({{"op", "player.teleport"}, {"position", {at[0].get<double>() + 3, 0, at[2].get<double>()}}});
  // Three metres to the side is out of reach. The frames are needed because a teleport alone
  // reports no trigger entry, so without them the check would prove nothing.
  Ask({{"op", "step"}, {"frames", 2}});
  EXPECT_EQ(Ask({{"op", "mission.pickups"}})["pickups"][0]["collected"], false);
  Ask({{"op", "player.teleport"}, {"position", {at[0], 0, at[2]}}});
  Ask({{"op", "step"}});
  // A collected pickup stays in the list for a short while with its flag set, and is gone after
  // the wait that follows.
  EXPECT_EQ(Ask({{"op", "mission.pickups"}})["pickups"][0]["collected"], true);
  Ask({{"op", "wait"}, {"seconds", 0.35}});
  const json left = Ask({{"op", "mission.pickups"}})["pickups"];
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]["kind"], "weapon");
}

}  // namespace

namespace {

TEST_F(MissionRequestsTest, EveryWeaponTheKitTunesReloadsToASoundOfItsOwnLength) {
  // A rig of its own, apart from the yard's player, so each weapon can be added without touching
  // the one the scene built.
  PlayerRig rig = BuildPlayer(*GameObject::Create("Armoury"), KitSettings::Current());
  int slot = 0;
  for (const auto& [name, profile] : KitSettings::Current().weapons) {
    SCOPED_TRACE(name);
    const Weapon* weapon = AddWeapon(rig, slot++, name, KitSettings::Current());
    // Fatal, because the lines after it read through the pointer.
    ASSERT_TRUE(weapon->reloadSound);
    EXPECT_EQ(weapon->reloadSound->name, "reload_" + name);
    EXPECT_FALSE(weapon->reloadSound->samples.empty()) << "a silent stand-in: the game built no such clip";
    // The sound must outlast the reload, but by less than 0.3 s: a reload of 2 s needs a clip
    // longer than 2 s and shorter than 2.3 s.
    EXPECT_GT(weapon->reloadSound->length(), weapon->reloadSeconds);
    EXPECT_LT(weapon->reloadSound->length(), weapon->reloadSeconds + 0.3f);
  }
}

}  // namespace
