#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

class AimControl;
class Camera;
class GameObject;
class KitInput;
class LookControl;
class PlayerBody;
class PlayerMovement;
class Weapon;
class WeaponHolder;
struct KitSettings;

// The player as the kit puts it together: a body on the player layer, tagged "Player", with
// movement, input, aiming and a camera at eye height that looks, and a weapon holder whose
// children are the weapon slots.
struct PlayerRig {
  GameObject* root = nullptr;
  PlayerBody* body = nullptr;
  PlayerMovement* movement = nullptr;
  KitInput* input = nullptr;
  AimControl* aim = nullptr;
  GameObject* cameraObj = nullptr;
  Camera* camera = nullptr;
  LookControl* look = nullptr;
  WeaponHolder* holder = nullptr;
};

// `makeHolder` adds the weapon holder to the given object (the game adds its own inventory);
// unset, the kit's plain holder is used.
PlayerRig BuildPlayer(GameObject& root, const KitSettings& settings,
                      const std::function<WeaponHolder*(GameObject&)>& makeHolder = nullptr);

// A weapon in slot `slot` of the rig's holder, tuned by the named profile of the settings.
Weapon* AddWeapon(PlayerRig& rig, int slot, const std::string& profile, const KitSettings& settings,
                  bool owned = true);
// The grenade weapon in slot `slot`, with grenades from the settings.
Weapon* AddGrenadeWeapon(PlayerRig& rig, int slot, const KitSettings& settings, bool owned = true);

// An enemy: AI, damage and three body parts (head, chest, legs) with their colliders. With
// `ragdoll` every part has a physics body, so the enemy falls as a ragdoll when killed;
// without, it has a single body and is removed.
Prefab EnemyPrefab(const KitSettings& settings, bool ragdoll, std::string name = "Enemy");
Prefab GrenadePrefab(const KitSettings& settings);
