#include "kit/KitPrefabs.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshShape.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/AimControl.h"
#include "kit/BodyPart.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/Grenade.h"
#include "kit/Humanoid.h"
#include "kit/KitAnimator.h"
#include "kit/KitInput.h"
#include "kit/KitLayers.h"
#include "kit/KitSettings.h"
#include "kit/LookControl.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerMovement.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"

PlayerRig BuildPlayer(GameObject& root, const KitSettings& settings,
                      const std::function<WeaponHolder*(GameObject&)>& makeHolder) {
  const PlayerSettings& p = settings.player;
  PlayerRig rig;
  rig.root = &root;
  root.tag = "Player";
  root.layer = KitLayers::kPlayer;
  rig.body = root.AddComponent<PlayerBody>();
  rig.input = root.AddComponent<KitInput>();
  rig.movement = root.AddComponent<PlayerMovement>();
  PlayerMovement& m = *rig.movement;
  m.walkSpeed = p.walkSpeed;
  m.sprintSpeed = p.sprintSpeed;
  m.crouchSpeed = p.crouchSpeed;
  m.aimSpeedFactor = p.aimSpeedFactor;
  m.jumpSpeed = p.jumpSpeed;
  m.gravity = p.gravity;
  m.height = p.height;
  m.crouchHeight = p.crouchHeight;
  m.radius = p.radius;
  m.stepHeight = p.stepHeight;
  rig.aim = root.AddComponent<AimControl>();
  rig.aim->normalFieldOfView = p.fieldOfView;
  auto* capsule = root.AddComponent<CapsuleCollider>();
  capsule->radius = p.radius;
  capsule->height = p.height;
  capsule->center = {0, p.height / 2, 0};
  // Kinematic: the movement moves the body; the body only makes triggers notice the player.
  root.AddComponent<Rigidbody>()->isKinematic = true;
  // Enemies path round the player and push off it, never through it; the crowd never moves it.
  auto* obstacle = root.AddComponent<NavAgent>();
  obstacle->followTransform = true;
  obstacle->radius = p.radius;
  obstacle->height = p.height;

  rig.cameraObj = root.AddChild("MainCamera");
  rig.cameraObj->tag = "MainCamera";
  rig.cameraObj->layer = KitLayers::kPlayer;
  rig.cameraObj->transform().localPosition = {0, p.eyeHeight, 0};
  rig.camera = rig.cameraObj->AddComponent<Camera>();
  rig.camera->fieldOfView = p.fieldOfView;
  rig.look = rig.cameraObj->AddComponent<LookControl>();
  rig.look->playerObj = &root;
  rig.look->degreesPerUnitLow = p.lookDegreesPerUnitLow;
  rig.look->degreesPerUnitHigh = p.lookDegreesPerUnitHigh;
  rig.look->pitchLimit = p.pitchLimit;
  rig.look->eyeHeight = p.eyeHeight;
  rig.look->crouchEyeHeight = p.crouchEyeHeight;
  rig.cameraObj->AddComponent<KitAnimator>();  // the camera's own animations

  GameObject* weapons = root.AddChild("Weapons");
  weapons->layer = KitLayers::kPlayer;
  weapons->transform().localPosition = {0, p.eyeHeight, 0};
  rig.holder = makeHolder ? makeHolder(*weapons) : weapons->AddComponent<WeaponHolder>();
  return rig;
}

namespace {

Weapon* AddSlot(PlayerRig& rig, int slot, bool owned, const std::string& name) {
  GameObject& holderObj = rig.holder->gameObject();
  GameObject* w = holderObj.AddChild(name);
  w->layer = KitLayers::kPlayer;
  auto* weapon = w->AddComponent<Weapon>();
  weapon->weaponNumber = slot;
  weapon->haveWeapon = owned;
  weapon->weaponAnimator = w->AddComponent<KitAnimator>();
  weapon->cameraAnimator = rig.cameraObj->GetComponent<KitAnimator>();
  GameObject* flash = w->AddChild("MuzzleFlash");
  flash->SetActive(false);
  weapon->muzzleFlash = flash;
  w->SetActive(false);
  auto& order = rig.holder->weaponOrder;
  if (static_cast<int>(order.size()) <= slot) order.resize(slot + 1, nullptr);
  order[slot] = w;
  return weapon;
}

}  // namespace

Weapon* AddWeapon(PlayerRig& rig, int slot, const std::string& profile, const KitSettings& settings, bool owned) {
  Weapon* weapon = AddSlot(rig, slot, owned, "Weapon" + std::to_string(slot) + "_" + profile);
  weapon->model = profile;  // profiles are named by the shop key, and so are the models
  const WeaponProfile& tuning = settings.Weapon(profile);
  weapon->ApplyProfile(tuning);
  weapon->fireSound = AudioClipLibrary::Get(tuning.sound + "_fire");
  weapon->reloadSound = AudioClipLibrary::Get("reload_" + profile);  // timed to this weapon's reload
  weapon->emptySound = AudioClipLibrary::Get("dry_fire");
  return weapon;
}

Weapon* AddGrenadeWeapon(PlayerRig& rig, int slot, const KitSettings& settings, bool owned) {
  Weapon* weapon = AddSlot(rig, slot, owned, "Weapon" + std::to_string(slot) + "_grenade");
  weapon->isGrenade = true;
  weapon->model = "Grenade";
  weapon->grenadePrefab = std::make_shared<const Prefab>(GrenadePrefab(settings));
  weapon->throwSpeed = settings.grenade.throwSpeed;
  weapon->upwardSpeed = settings.grenade.upwardSpeed;
  weapon->ammo = settings.grenade.maxAmmo;
  weapon->maxAmmo = settings.grenade.maxAmmo;
  weapon->droppable = false;
  weapon->addsToTotalWeaps = false;
  weapon->cycleSelect = false;
  return weapon;
}

namespace {

// Wide enough for the arms hanging at its sides.
constexpr float kEnemyAgentRadius = 0.4f;

// The enemy's gun as others notice it: the flash at the muzzle (off between shots), the source
// its shots sound from, and the rifle it is seen with, held at the chest with its muzzle at the
// flash. The rifle's model is built at its true size; a little smaller, its stock stays close
// behind the chest instead of poking out of the back. At that size its bore lies this far above
// the model's centre and its muzzle this far ahead of it.
constexpr Vector3 kEnemyMuzzle{0.15f, 1.45f, 0.5f};
constexpr const char* kEnemyGunModel = "AK47";
constexpr float kEnemyGunScale = 0.8f;
constexpr Vector3 kEnemyGunMuzzleFromCentre{0, 0.059f, 0.355f};

void AddEnemyGun(GameObject& root) {
  GameObject* flash = root.AddChild("MuzzleFlash");
  flash->layer = KitLayers::kIgnoreRaycast;
  flash->transform().localPosition = kEnemyMuzzle;
  flash->SetActive(false);
  root.AddComponent<AudioSource>();
  // Under the chest, so a ragdoll carries it down; no collider, so it stops no shot.
  GameObject* chest = root.FindChild("Chest");
  GameObject* gun = (chest ? chest : &root)->AddChild("Gun");
  gun->layer = KitLayers::kIgnoreRaycast;
  const Vector3 holder = chest ? chest->transform().localPosition : Vector3::zero();
  gun->transform().localPosition = kEnemyMuzzle - kEnemyGunMuzzleFromCentre - holder;
  auto* look = gun->AddComponent<MeshShape>();
  look->model = kEnemyGunModel;
  look->size = Vector3::one() * kEnemyGunScale;
}

}  // namespace

Prefab EnemyPrefab(const KitSettings& settings, bool ragdoll, std::string name) {
  return Prefab{std::move(name), [settings, ragdoll](GameObject& root) {
                  const EnemySettings& e = settings.enemy;
                  root.tag = "Enemy";
                  auto* ai = root.AddComponent<EnemyAI>();
                  ai->ApplySettings(e);
                  auto* damage = root.AddComponent<EnemyDamage>();
                  damage->hitPoints = damage->maxHitPoints = e.hitPoints;
                  damage->removeDelay = e.removeDelay;
                  damage->ragdollRestSeconds = e.ragdollRestSeconds;
                  if (!ragdoll) root.AddComponent<Rigidbody>()->isKinematic = true;
                  BuildHumanoid(root, settings, damage, ragdoll);
                  AddEnemyGun(root);
                  // Walks the crowd's paths: round walls, comrades and the player.
                  auto* agent = root.AddComponent<NavAgent>();
                  agent->radius = kEnemyAgentRadius;
                  agent->speed = e.runSpeed;
                  agent->updatePosition = false;  // the enemy's movement keeps its own feet
                }};
}

Prefab GrenadePrefab(const KitSettings& settings) {
  return Prefab{"Grenade", [g = settings.grenade](GameObject& root) {
                  root.layer = KitLayers::kIgnoreRaycast;
                  auto* grenade = root.AddComponent<Grenade>();
                  grenade->fuseSeconds = g.fuseSeconds;
                  grenade->radius = g.radius;
                  grenade->fullDamageRadius = g.fullDamageRadius;
                  grenade->damage = g.damage;
                  auto* body = root.AddComponent<Rigidbody>();
                  body->mass = 0.4f;
                  // Bounces a little off walls and floors, then rolls to a stop within a few
                  // metres rather than on across the level.
                  body->bounciness = 0.35f;
                  body->friction = 0.8f;
                  body->rollingFriction = 0.3f;
                  body->angularDrag = 0.3f;
                  root.AddComponent<SphereCollider>()->radius = 0.06f;
                  root.AddComponent<MeshShape>()->model = "Grenade";  // at its true size
                }};
}
