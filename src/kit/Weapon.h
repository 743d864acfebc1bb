#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

class AimControl;
class KitAnimator;
class KitInput;
class PlayerMovement;
struct WeaponProfile;
class WeaponHolder;

// One bullet of a shot, as the renderer draws its tracer and what it struck.
struct ShotBullet {
  Vector3 direction = Vector3::zero();  // from the eye, unit length
  float distance = 0;                   // from the eye to what it struck; the range when nothing
  bool struck = false;                  // it met something within the range
  bool struckEnemy = false;             // and that was an enemy
  bool struckHead = false;              // on its head
  bool killed = false;                  // and it took the enemy's last hit points
};

// The latest shot a weapon fired: its flash, tracers and impacts on screen.
struct WeaponShot {
  double time = -1;                  // Time::time when fired; below 0 for none yet
  Vector3 origin = Vector3::zero();  // the eye, where the bullets start
  Vector3 muzzle = Vector3::zero();  // where the held weapon's muzzle was, in the world
  std::vector<ShotBullet> bullets;   // one per pellet
};

// One weapon of the player's: hitscan bullets with spread and damage by range, a clip and a
// reserve, reloading, or (for a grenade weapon) a thrown grenade. Lives on a weapon object
// under the player's weapon holder; the holder switches weapon objects on and off.
class Weapon : public Component {
 public:
  Weapon();

  // Facts the inventory reads and sets.
  bool haveWeapon = false;       // owned
  bool cycleSelect = true;       // reachable by next and previous
  bool droppable = true;
  bool addsToTotalWeaps = true;  // counts towards the carried total
  // Dropping it would leave a copy behind as well; no weapon of ours does, so nothing sets it.
  bool dropWillDupe = false;
  int weaponNumber = 0;          // its slot in the holder
  // What lies on the ground after a drop. Set by the scene that gives the weapon a pickup
  // model; none does yet, so a drop leaves nothing behind.
  const Prefab* weaponDropObj = nullptr;
  GameObject* muzzleFlash = nullptr;
  // A weapon-mounted light and its pieces: for the flashlight a later feature adds; nothing
  // sets them yet.
  bool weaponLight = false;
  GameObject* lightConeMesh = nullptr;
  GameObject* spot = nullptr;
  GameObject* point = nullptr;
  int ammo = 0;                  // reserve beside the clip (grenades: grenades left)
  int maxAmmo = 0;
  int bulletsLeft = 0;           // in the clip
  int bulletsPerClip = 0;
  int bulletsToReload = 0;       // missing from the clip while a reload runs
  int bulletsReloaded = 0;
  bool reloading = false;
  bool shooting = false;         // fired within its fire interval
  bool verticalWeapon = false;   // held upright (the switch lowers it further)
  // For the renderer's weapon animation, which does not report back yet: nothing sets them.
  bool sprintAnim = false;       // its sprint animation is playing
  bool returningFromOffhand = false;
  KitAnimator* weaponAnimator = nullptr;
  KitAnimator* cameraAnimator = nullptr;
  // The composed model the first-person view shows in hand (the weapon's shop key, "Grenade"
  // for grenades); empty for bare hands. The weapon object itself carries no shape: the player's
  // own weapons are never drawn in the world.
  std::string model;

  // Shooting.
  float damage = 0, range = 0, falloffStart = 0, minDamageShare = 1;
  float fireInterval = 0.25f;
  bool automatic = false;
  int pellets = 1;
  float spread = 0, aimSpread = 0;
  float reloadSeconds = 1;
  float zoomFieldOfView = 50;
  float force = 2;
  std::shared_ptr<AudioClip> fireSound, reloadSound, emptySound;

  // A grenade weapon throws instead of shooting.
  bool isGrenade = false;
  // Built with a Grenade component on its root. Owned with the weapon, so a scene's grenades go
  // when its weapons do and nothing builds up across reloads.
  std::shared_ptr<const Prefab> grenadePrefab;
  float throwSpeed = 14, upwardSpeed = 7;  // along the view and straight up, added
  bool pullActive = false;  // the pin is out, waiting for the release

  WeaponShot latestShot;  // kept between shots, so a steady fire allocates nothing

  WeaponHolder* holder = nullptr;  // found on the parents at start

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // Gets the weapon ready when it comes into the hand.
  void InitializeWeapon();
  // Abandons a grenade pull or a shot being readied.
  void CancelWeaponPull();
  // Ends a reload at once, keeping the bullets already in.
  void StopReload();
  void Reload();
  // One shot (or one volley of pellets) along the view, if the clip and the interval allow.
  bool Fire();
  // Damage of one bullet at `distance`: full up to falloffStart, then fading to minDamageShare.
  float DamageAt(float distance) const;
  // The cone's half-angle in degrees a shot leaves in now: narrower while aiming. The crosshair
  // shows it, so it and the shots keep to one rule.
  float CurrentSpread() const;
  void ApplyProfile(const WeaponProfile& profile);

 private:
  void Throw();
  void UpdateGrenade(bool firePressed, bool fireHeld);
  void FinishReload();
  bool FiringBlocked() const;
  void Play(const std::shared_ptr<AudioClip>& clip);
  void Trigger(const char* name);

  double lastShot_ = -1e9;
  double reloadDoneAt_ = 0;
  double flashOffAt_ = 0;
  bool fireWasHeld_ = false;
  bool pullByOffhand_ = false;  // the pin was pulled by the off-hand button, not the trigger
  KitInput* input_ = nullptr;
  PlayerMovement* movement_ = nullptr;
  AimControl* aim_ = nullptr;
};
