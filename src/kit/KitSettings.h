#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/ProcessStart.h"

class ContentNode;

// The kit's tuning, read from content/kit.json. Components take their values from here when
// the scene is built (see the Apply functions), so a test can build them the same way.
struct PlayerSettings {
  std::vector<int> startHitPointsByLevel;  // levels past the end use the last entry
  float walkSpeed = 0, sprintSpeed = 0, crouchSpeed = 0, aimSpeedFactor = 0;
  float jumpSpeed = 0, gravity = 0;
  float height = 0, crouchHeight = 0, radius = 0, eyeHeight = 0, crouchEyeHeight = 0;
  float stepHeight = 0;
  float lookDegreesPerUnitLow = 0, lookDegreesPerUnitHigh = 0;  // at look-pad smoothing 0 and 1
  float pitchLimit = 0;
  float fieldOfView = 0;
  int StartHitPoints(int levelIndex) const;
};

struct WeaponProfile {
  std::string sound;         // the fire sound's family: the clip "<sound>_fire" plays per shot
  float damage = 0;          // per bullet at close range
  float range = 0;           // beyond it a bullet does nothing
  float falloffStart = 0;    // damage fades linearly from here to `minDamageShare` at range
  float minDamageShare = 0;
  float fireInterval = 0;    // seconds between shots
  bool automatic = false;
  int pellets = 1;
  float spread = 0;          // degrees of cone half-angle from the hip
  float aimSpread = 0;       // while aiming
  int bulletsPerClip = 0;
  int maxAmmo = 0;           // carried beside the clip
  float reloadSeconds = 0;
  float zoomFieldOfView = 0;
  bool verticalWeapon = false;
  float force = 0;           // push given to a body it hits
};

struct GrenadeSettings {
  float fuseSeconds = 0;
  float radius = 0;            // the blast hurts nothing beyond it
  float fullDamageRadius = 0;  // within it the blast does its full damage, fading from there
  float damage = 0;
  float throwSpeed = 0, upwardSpeed = 0;  // along the view and straight up, added
  int maxAmmo = 0;
};

struct EnemySettings {
  float hitPoints = 0;  // full health
  float sightRange = 0, sightAngle = 0, hearingRange = 0;
  float walkSpeed = 0, runSpeed = 0, turnSpeed = 0;
  float attackRange = 0, fireInterval = 0, damage = 0;
  float accuracyNear = 0, accuracyFar = 0;  // chance a shot hits at 0 m and at the sight range
  // Shares of that chance left against a walking, a sprinting and a crouched player.
  float hitFactorWalking = 0, hitFactorSprinting = 0, hitFactorCrouched = 0;
  // In cover: seconds before each peek, shots per peek, seconds without the player in sight
  // before it gives the cover up.
  float coverHoldSeconds = 0;
  int peekBurst = 0;
  float coverGiveUpSeconds = 0;
  float watchSeconds = 0, waypointReach = 0, eyeHeight = 0;
  float ragdollRestSeconds = 0, removeDelay = 0;
};

struct KitSettings {
  PlayerSettings player;
  // By profile name: the shop's weapon key ("PistolM1911", "AK47", ...), so each weapon the
  // shop sells is tuned here under the name it is sold and saved by.
  std::map<std::string, WeaponProfile, std::less<>> weapons;
  GrenadeSettings grenade;
  EnemySettings enemy;
  float headShotSlowMotionChance = 0;
  float headShotMultiplier = 0;

  const WeaponProfile& Weapon(std::string_view name) const;  // throws std::out_of_range

  // The tuning the components use. Set once at start-up (the game, or a test's fixture).
  static const KitSettings& Current();
  static void Use(KitSettings settings);
  static void ResetForProcessStart();
};

inline const ProcessStart::Registrar kKitSettingsStart{
    ProcessStart::Ring::Kit, "KitSettings", &KitSettings::ResetForProcessStart};

KitSettings ReadKitSettings(const ContentNode& root);
