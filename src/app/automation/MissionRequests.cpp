// mission.* and player.*: the enemies and the player of the scene being played. Every blow goes
// through the kit's own damage calls, as a bullet or a grenade would deliver it, so each hook the
// game hangs on a hit or a death runs; nothing here sets hit points or flags by hand.

#include <cmath>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/automation/Console.h"
#include "app/automation/RequestFields.h"
#include "app/automation/Requests.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kit/BodyPart.h"
#include "kit/EnemyDamage.h"
#include "kit/PlayerBody.h"
#include "kit/WeaponPickup.h"
#include "mission/CashPick.h"

using nlohmann::json;

namespace {

// How far in front of a body part a made-up shooter stands: well inside the 15 m within which
// the game counts a head shot.
constexpr float kShooterDistance = 3.f;
// A killing blow takes the last hit point and one more, so float rounding cannot leave a sliver.
constexpr float kOverkill = 1.f;

// ---- Who is in the scene ---------------------------------------------------------------------

// Components of type T on objects active in the hierarchy of the active scene, in hierarchy
// order: a level that is switched off has no one in it.
template <class T>
std::vector<T*> InActiveScene(const Engine& engine) {
  std::vector<T*> found;
  if (const Scene* scene = engine.activeScene())
    for (const auto& root : scene->roots())
      for (T* t : root->GetComponentsInChildren<T>()) found.push_back(t);
  return found;
}

std::vector<EnemyDamage*> Enemies(const Console& console) {
  return InActiveScene<EnemyDamage>(console.game().engine());
}

PlayerBody* FindPlayer(const Console& console) {
  for (PlayerBody* body : InActiveScene<PlayerBody>(console.game().engine()))
    if (body->gameObject().CompareTag("Player")) return body;
  return nullptr;
}

PlayerBody& Player(const Console& console) {
  if (PlayerBody* body = FindPlayer(console)) return *body;
  throw Refusal("there is no player in the scene");
}

const std::string& NameOf(const EnemyDamage& enemy) { return enemy.gameObject().name; }

// ---- mission.enemies -------------------------------------------------------------------------

// Counted as the kit counts them when the enemy starts, so one not started yet answers the same.
bool FallsAsRagdoll(const EnemyDamage& enemy) {
  return enemy.gameObject().GetComponentsInChildren<Rigidbody>(true).size() > 1;
}

json Facts(const EnemyDamage& enemy) {
  return {{"name", NameOf(enemy)},
          {"position", Vec(enemy.transform().position())},
          {"hitPoints", enemy.hitPoints},
          {"dead", enemy.dead()},
          {"ragdoll", FallsAsRagdoll(enemy)}};
}

json ListEnemies(Console& console, const json&) {
  json enemies = json::array();
  for (const EnemyDamage* enemy : Enemies(console)) enemies.push_back(Facts(*enemy));
  return {{"enemies", enemies}};
}

// ---- mission.kill: whom ----------------------------------------------------------------------

std::vector<EnemyDamage*> AliveOnly(std::vector<EnemyDamage*> enemies) {
  std::erase_if(enemies, [](const EnemyDamage* e) { return e->dead(); });
  return enemies;
}

// Several enemies may share a name (copies of one template): the first alive one is meant.
EnemyDamage& Named(const std::vector<EnemyDamage*>& enemies, const std::string& name) {
  bool seen = false;
  for (EnemyDamage* e : enemies) {
    if (NameOf(*e) != name) continue;
    if (!e->dead()) return *e;
    seen = true;
  }
  throw Refusal(seen ? "'" + name + "' is already dead" : "no enemy named '" + name + "'");
}

std::vector<EnemyDamage*> Victims(const Console& console, const json& r) {
  const bool byName = r.contains("name");
  const bool all = r.contains("all") && BoolField(r, "all");
  if (byName == all) throw Refusal("give exactly one of the fields 'name' and 'all'");
  const std::string name = byName ? StringField(r, "name") : std::string();
  const std::vector<EnemyDamage*> enemies = Enemies(console);
  if (enemies.empty()) throw Refusal("there is no enemy in the scene");
  if (byName) return {&Named(enemies, name)};
  std::vector<EnemyDamage*> alive = AliveOnly(enemies);
  if (alive.empty()) throw Refusal("every enemy is dead already");
  return alive;
}

// ---- mission.kill: how -----------------------------------------------------------------------

enum class Kind { Chest, Head, Explosion };

Kind KindOf(const json& r) {
  const bool head = r.contains("headshot") && BoolField(r, "headshot");
  const bool blast = r.contains("explosion") && BoolField(r, "explosion");
  if (head && blast) throw Refusal("a kill is a head shot or an explosion, not both");
  return head ? Kind::Head : blast ? Kind::Explosion : Kind::Chest;
}

// The enemy's own hit zones; a zone with no enemy set yet belongs to the nearest one above it.
std::vector<BodyPart*> PartsOf(const EnemyDamage& enemy) {
  std::vector<BodyPart*> parts;
  for (BodyPart* p : enemy.gameObject().GetComponentsInChildren<BodyPart>())
    if ((p->enemy ? p->enemy : p->gameObject().GetComponentInParent<EnemyDamage>()) == &enemy) parts.push_back(p);
  return parts;
}

// A head is the part with a head-shot sound, as the kit and the game tell it.
BodyPart* HeadOf(const EnemyDamage& enemy) {
  for (BodyPart* p : PartsOf(enemy))
    if (p->headShotSound) return p;
  return nullptr;
}

// The kit's enemies have a "Chest"; another enemy's first part that is not its head stands in.
BodyPart* ChestOf(const EnemyDamage& enemy) {
  BodyPart* standIn = nullptr;
  for (BodyPart* p : PartsOf(enemy)) {
    if (p->gameObject().name == "Chest") return p;
    if (!standIn && !p->headShotSound) standIn = p;
  }
  return standIn;
}

Vector3 InFrontOf(const Component& c) { return c.transform().position() + c.transform().forward() * kShooterDistance; }

// One killing blow, worked out for every victim before any lands, so a refusal changes nothing.
struct Blow {
  EnemyDamage* enemy = nullptr;
  BodyPart* part = nullptr;  // none: the enemy's damage takes it directly
  Vector3 from;              // where the attacker stands
  bool explosion = false;
};

Blow PlanBlow(EnemyDamage& enemy, Kind kind, const PlayerBody* player) {
  BodyPart* part = kind == Kind::Head ? HeadOf(enemy) : kind == Kind::Chest ? ChestOf(enemy) : nullptr;
  if (kind == Kind::Head && !part) throw Refusal("'" + NameOf(enemy) + "' has no head");
  if (part && !(part->damageMultiplier > 0))
    throw Refusal("the " + part->gameObject().name + " of '" + NameOf(enemy) + "' takes no damage");
  // A head shot is taken from close by; the rest come from the player, as the player's bullets
  // and grenades report where they came from.
  const Component& aim = part ? static_cast<const Component&>(*part) : enemy;
  const Vector3 from = kind == Kind::Head || !player ? InFrontOf(aim) : player->transform().position();
  return {&enemy, part, from, kind == Kind::Explosion};
}

// Whether this blow killed the enemy; one that a hook of an earlier blow killed is left alone.
bool Land(const Blow& blow) {
  EnemyDamage& enemy = *blow.enemy;
  if (enemy.dead()) return false;
  const float lethal = enemy.hitPoints + kOverkill;
  if (blow.part)
    blow.part->ApplyDamage(lethal / blow.part->damageMultiplier, blow.from, false);
  else
    enemy.ApplyDamage(lethal, blow.from, blow.explosion);
  return enemy.dead();
}

json Kill(Console& console, const json& r) {
  const Kind kind = KindOf(r);
  const PlayerBody* player = FindPlayer(console);
  std::vector<Blow> blows;
  for (EnemyDamage* enemy : Victims(console, r)) blows.push_back(PlanBlow(*enemy, kind, player));
  json killed = json::array();
  for (const Blow& blow : blows)
    if (Land(blow)) killed.push_back(NameOf(*blow.enemy));
  return {{"killed", killed}};
}

// ---- mission.pickups ------------------------------------------------------------------------

// What lies about to be collected, in hierarchy order: cash a dead enemy left and weapons on the
// ground. A collected one is listed until it goes.
json ListPickups(Console& console, const json&) {
  json pickups = json::array();
  const Engine& engine = console.game().engine();
  if (const Scene* scene = engine.activeScene())
    for (const auto& root : scene->roots()) {
      for (const CashPick* cash : root->GetComponentsInChildren<CashPick>())
        pickups.push_back({{"kind", "cash"},
                           {"name", cash->gameObject().name},
                           {"position", Vec(cash->transform().position())},
                           {"value", cash->a},
                           {"collected", cash->collected}});
      for (const WeaponPickup* weapon : root->GetComponentsInChildren<WeaponPickup>())
        pickups.push_back({{"kind", "weapon"},
                           {"name", weapon->gameObject().name},
                           {"position", Vec(weapon->transform().position())},
                           {"weaponNumber", weapon->weaponNumber},
                           {"collected", weapon->taken}});
    }
  return {{"pickups", pickups}};
}

// ---- player.* --------------------------------------------------------------------------------

json DamagePlayer(Console& console, const json& r) {
  const double amount = NumberField(r, "amount", std::nan(""));
  if (std::isnan(amount)) throw Refusal("missing field 'amount'");
  if (!(amount > 0)) throw Refusal("field 'amount' must be above 0");
  if (!std::isfinite(static_cast<float>(amount))) throw Refusal("field 'amount' is too large");
  PlayerBody& body = Player(console);
  body.ApplyDamage(static_cast<float>(amount));
  return {{"hitPoints", body.hitPoints}, {"dead", body.dead}};
}

json TeleportPlayer(Console& console, const json& r) {
  const Vector3 position = VectorField(r, "position");
  const double yaw = NumberField(r, "yaw", std::nan(""));
  Transform& root = Player(console).transform();
  root.SetPosition(position);
  // The look notices a turn from outside on its next frame and carries on from there.
  if (!std::isnan(yaw)) root.SetRotation(Quaternion::Euler(0, static_cast<float>(std::fmod(yaw, 360.0)), 0));
  // Queries made before the next frame see the player where it now stands.
  Physics::SyncTransforms();
  return {{"position", Vec(root.position())}};
}

constexpr Request kRequests[] = {
    {"mission.enemies", ListEnemies},
    {"mission.kill", Kill},
    {"mission.pickups", ListPickups},
    {"player.damage", DamagePlayer},
    {"player.teleport", TeleportPlayer},
};

}  // namespace

std::span<const Request> MissionRequests() { return kRequests; }
