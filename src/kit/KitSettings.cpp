/*
 * Turns a parsed content tree into the kit's tuning values and keeps one process-wide copy for
 * lookup. ReadKitSettings fills a fresh KitSettings section by section, passing bounds with each
 * number and reporting pairs of values that contradict each other. Reading does not install
 * anything: the result takes effect once it is handed to Use, after which Current returns it.
 * Until then Current yields a default object with zeroed numbers and no weapon profiles.
 */
#include "kit/KitSettings.h"

#include <stdexcept>
#include <string>

#include "engine/content/ContentNode.h"

namespace {

// Built on the first call, so it is ready whatever order other statics start in. Use and
// ResetForProcessStart assign over this same object, so a reference from Current sees the new
// values, but one from Weapon must not be kept across them, as the map's old entries are
// destroyed.
KitSettings& Stored() {
  static KitSettings settings;
  return settings;
}

WeaponProfile ReadWeapon(const ContentNode& w) {
  WeaponProfile p;
  p.sound = w.String("sound");
  // Only a key that is present but empty is reported here. The name gets "_fire" appended to find
  // the clip, so an empty one would ask for just "_fire".
  if (w.Has("sound") && p.sound.empty()) w.Report("sound", "must name a fire sound");
  p.damage = w.Float("damage", 0.f, 10000.f);
  p.range = w.Float("range", 0.1f, 10000.f);
  p.falloffStart = w.Float("falloffStart", 0.f, 10000.f);
  p.minDamageShare = w.Float("minDamageShare", 0.f, 1.f);
  p.fireInterval = w.Float("fireInterval", 0.01f, 10.f);
  p.automatic = w.Bool("automatic");
  // Fallback first, then the bounds: a profile that leaves this out fires one pellet.
  p.pellets = w.IntOr("pellets", 1, 1, 32);
  p.spread = w.Float("spread", 0.f, 45.f);
  p.aimSpread = w.Float("aimSpread", 0.f, 45.f);
  p.bulletsPerClip = w.Int("bulletsPerClip", 1, 1000);
  p.maxAmmo = w.Int("maxAmmo", 0, 10000);
  p.reloadSeconds = w.Float("reloadSeconds", 0.f, 10.f);
  p.zoomFieldOfView = w.Float("zoomFieldOfView", 1.f, 120.f);
  p.verticalWeapon = w.BoolOr("verticalWeapon", false);
  p.force = w.FloatOr("force", 2.f, 0.f, 1000.f);
  // Needs both values read first. Equal values pass, which leaves no fading stretch before the
  // range ends.
  if (p.falloffStart > p.range) w.Report("falloffStart", "must not lie beyond 'range'");
  return p;
}

}  // namespace

// With {100, 80, 60}, index 1 gives 80, index 7 gives the last entry, 60, and index -2 gives 100.
int PlayerSettings::StartHitPoints(int levelIndex) const {
  if (startHitPointsByLevel.empty()) return 100;
  // Must come before the cast: a negative index would turn into a huge unsigned one and pick the
  // last level's value instead of the first.
  if (levelIndex < 0) levelIndex = 0;
  const auto i = static_cast<std::size_t>(levelIndex);
  return i < startHitPointsByLevel.size() ? startHitPointsByLevel[i] : startHitPointsByLevel.back();
}

const WeaponProfile& KitSettings::Weapon(std::string_view name) const {
  // The map's transparent comparator lets a string_view be looked up without building a string.
  auto it = weapons.find(name);
  if (it == weapons.end()) throw std::out_of_range("no weapon profile named '" + std::string(name) + "'");
  return it->second;
}

const KitSettings& KitSettings::Current() { return Stored(); }
void KitSettings::Use(KitSettings settings) { Stored() = std::move(settings); }
void KitSettings::ResetForProcessStart() { Stored() = KitSettings{}; }

KitSettings ReadKitSettings(const ContentNode& root) {
  KitSettings k;
  const ContentNode p = root.Object("player");
  // Array order is level order, since StartHitPoints indexes this list directly.
  for (const ContentNode hp : p.Array("startHitPointsByLevel", 1)) k.player.startHitPointsByLevel.push_back(hp.AsInt(1, 100000));
  k.player.walkSpeed = p.Float("walkSpeed", 0.1f, 50.f);
  k.player.sprintSpeed = p.Float("sprintSpeed", 0.1f, 50.f);
  k.player.crouchSpeed = p.Float("crouchSpeed", 0.1f, 50.f);
  k.player.aimSpeedFactor = p.Float("aimSpeedFactor", 0.05f, 1.f);
  k.player.jumpSpeed = p.Float("jumpSpeed", 0.f, 50.f);
  k.player.gravity = p.Float("gravity", 0.1f, 100.f);
  k.player.height = p.Float("height", 0.5f, 4.f);
  k.player.crouchHeight = p.Float("crouchHeight", 0.3f, 4.f);
  k.player.radius = p.Float("radius", 0.1f, 2.f);
  k.player.eyeHeight = p.Float("eyeHeight", 0.1f, 4.f);
  k.player.crouchEyeHeight = p.Float("crouchEyeHeight", 0.1f, 4.f);
  k.player.stepHeight = p.Float("stepHeight", 0.f, 1.f);
  k.player.lookDegreesPerUnitLow = p.Float("lookDegreesPerUnitLow", 0.001f, 100.f);
  k.player.lookDegreesPerUnitHigh = p.Float("lookDegreesPerUnitHigh", 0.001f, 100.f);
  k.player.pitchLimit = p.Float("pitchLimit", 10.f, 89.f);
  k.player.fieldOfView = p.Float("fieldOfView", 20.f, 120.f);
  if (k.player.crouchHeight > k.player.height) p.Report("crouchHeight", "must not be above 'height'");

  const ContentNode weapons = root.Object("weapons");
  // The key becomes the profile name, which AddWeapon also uses for the model and the reload clip,
  // so renaming one here affects all three.
  for (const std::string& name : weapons.Keys()) k.weapons[name] = ReadWeapon(weapons.Object(name));

  const ContentNode g = root.Object("grenade");
  k.grenade.fuseSeconds = g.Float("fuseSeconds", 0.1f, 30.f);
  k.grenade.radius = g.Float("radius", 0.5f, 100.f);
  k.grenade.fullDamageRadius = g.Float("fullDamageRadius", 0.f, 100.f);
  if (k.grenade.fullDamageRadius > k.grenade.radius) g.Report("fullDamageRadius", "must not be above 'radius'");
  k.grenade.damage = g.Float("damage", 0.f, 100000.f);
  k.grenade.throwSpeed = g.Float("throwSpeed", 0.f, 100.f);
  k.grenade.upwardSpeed = g.Float("upwardSpeed", 0.f, 100.f);
  k.grenade.maxAmmo = g.Int("maxAmmo", 0, 1000);

  const ContentNode e = root.Object("enemy");
  k.enemy.hitPoints = e.Float("hitPoints", 1.f, 100000.f);
  k.enemy.sightRange = e.Float("sightRange", 1.f, 1000.f);
  k.enemy.sightAngle = e.Float("sightAngle", 1.f, 360.f);
  k.enemy.hearingRange = e.Float("hearingRange", 0.f, 1000.f);
  k.enemy.walkSpeed = e.Float("walkSpeed", 0.1f, 50.f);
  k.enemy.runSpeed = e.Float("runSpeed", 0.1f, 50.f);
  k.enemy.turnSpeed = e.Float("turnSpeed", 1.f, 3600.f);
  k.enemy.attackRange = e.Float("attackRange", 0.5f, 1000.f);
  k.enemy.fireInterval = e.Float("fireInterval", 0.05f, 30.f);
  k.enemy.damage = e.Float("damage", 0.f, 10000.f);
  k.enemy.accuracyNear = e.Float("accuracyNear", 0.f, 1.f);
  k.enemy.accuracyFar = e.Float("accuracyFar", 0.f, 1.f);
  k.enemy.hitFactorWalking = e.Float("hitFactorWalking", 0.f, 1.f);
  k.enemy.hitFactorSprinting = e.Float("hitFactorSprinting", 0.f, 1.f);
  k.enemy.hitFactorCrouched = e.Float("hitFactorCrouched", 0.f, 1.f);
  k.enemy.coverHoldSeconds = e.Float("coverHoldSeconds", 0.f, 60.f);
  k.enemy.peekBurst = e.Int("peekBurst", 1, 100);
  k.enemy.coverGiveUpSeconds = e.Float("coverGiveUpSeconds", 0.f, 600.f);
  k.enemy.watchSeconds = e.Float("watchSeconds", 0.f, 600.f);
  k.enemy.waypointReach = e.Float("waypointReach", 0.05f, 20.f);
  k.enemy.eyeHeight = e.Float("eyeHeight", 0.1f, 4.f);
  k.enemy.ragdollRestSeconds = e.Float("ragdollRestSeconds", 0.f, 60.f);
  k.enemy.removeDelay = e.Float("removeDelay", 0.f, 60.f);

  // These two sit at the top level of the tree, outside the sections above.
  k.headShotSlowMotionChance = root.Float("headShotSlowMotionChance", 0.f, 1.f);
  k.headShotMultiplier = root.Float("headShotMultiplier", 1.f, 100.f);
  return k;
}
