#include "scenes/PlayerArsenal.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshShape.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "frontend/ShopCatalog.h"
#include "game/StoredKeys.h"
#include "kit/KitAnimator.h"
#include "kit/KitLayers.h"
#include "kit/KitSettings.h"
#include "kit/Weapon.h"
#include "kit/WeaponPickup.h"
#include "mission/PlayerWeapons.h"

namespace {

constexpr int kHandsSlot = 0;
constexpr int kPistolSlot = 2;
constexpr int kGrenadeSlot = 10;
// The weapon panel's buttons for shop weapons beyond the game's fixed slots, in shop order.
constexpr int kFirstBoughtButton = 6;
// Every slot rests this high under the inventory; the switch leaves a slot there where it is.
constexpr float kSlotHeight = 0.3f;

// Each weapon's extents in metres (width, height, length) as its model draws it at its true
// size, so a dropped weapon lands on what is seen of it.
struct WeaponExtents {
  std::string_view key;
  Vector3 size;
};
constexpr WeaponExtents kWeaponExtents[] = {
    {StoredKeys::PistolM1911, {0.03f, 0.156f, 0.22f}}, {StoredKeys::Deagle, {0.036f, 0.19f, 0.284f}},
    {StoredKeys::AK47, {0.05f, 0.27f, 0.888f}},        {StoredKeys::AK47_b, {0.05f, 0.27f, 0.88f}},
    {StoredKeys::Snipper, {0.106f, 0.36f, 0.996f}},    {StoredKeys::ShotGun, {0.05f, 0.152f, 0.984f}},
    {StoredKeys::ShotGun_b, {0.06f, 0.168f, 0.594f}},  {StoredKeys::M4, {0.054f, 0.288f, 0.842f}},
    {StoredKeys::M4_b, {0.05f, 0.304f, 0.844f}},       {StoredKeys::Scar, {0.062f, 0.296f, 0.86f}},
    {StoredKeys::M416, {0.068f, 0.276f, 0.87f}},
};
// A weapon no row names lands on a rifle-sized box.
constexpr Vector3 kOtherWeaponExtents{0.08f, 0.2f, 0.7f};
// A quarter roll lays a gun on its right side.
constexpr float kOnItsSide = 90;

Vector3 ExtentsOf(std::string_view key) {
  for (const WeaponExtents& row : kWeaponExtents)
    if (row.key == key) return row.size;
  return kOtherWeaponExtents;
}

// A gun lying on the ground: a body that falls and tumbles, a solid box round the gun to land on,
// and a wider trigger the player walks into. The gun's model lies on its side in the box, as a
// dropped gun comes to rest: standing on its edge it would topple long after landing and sweep
// its trigger into the player who just dropped it. The pickup sits on the body, so taking it
// removes all of it.
Prefab DropTemplate(const std::string& key, int slot) {
  return Prefab{"Pickup_" + key, [key, slot](GameObject& root) {
                  root.layer = KitLayers::kPickup;
                  auto* body = root.AddComponent<Rigidbody>();
                  body->mass = 3;
                  body->friction = 0.9f;
                  body->angularDrag = 0.5f;
                  const Vector3 gun = ExtentsOf(key);
                  root.AddComponent<BoxCollider>()->size = {gun.y, gun.x, gun.z};
                  GameObject* look = root.AddChild("Look");
                  look->layer = KitLayers::kPickup;
                  look->transform().localRotation = Quaternion::Euler(0, 0, kOnItsSide);
                  look->AddComponent<MeshShape>()->model = key;  // at its true size
                  root.AddComponent<WeaponPickup>()->weaponNumber = slot;
                  GameObject* reach = root.AddChild("PickupTrigger");
                  reach->layer = KitLayers::kPickup;
                  auto* trigger = reach->AddComponent<BoxCollider>();
                  trigger->isTrigger = true;
                  trigger->size = {1.f, 1.f, 1.2f};
                }};
}

// The recipes outlive every scene that points at them; one per weapon and slot, made once.
const Prefab* DropTemplateFor(const std::string& key, int slot) {
  static std::map<std::pair<int, std::string>, Prefab> templates;
  auto it = templates.find({slot, key});
  if (it == templates.end()) it = templates.emplace(std::pair{slot, key}, DropTemplate(key, slot)).first;
  return &it->second;
}

void AddHands(PlayerRig& rig, const KitSettings& kit) {
  GameObject* hands = rig.holder->gameObject().AddChild("Weapon0_hands");
  hands->layer = KitLayers::kPlayer;
  auto* weapon = hands->AddComponent<Weapon>();
  weapon->haveWeapon = true;
  weapon->droppable = false;
  weapon->addsToTotalWeaps = false;
  weapon->zoomFieldOfView = kit.player.fieldOfView;  // nothing to aim along
  weapon->weaponAnimator = hands->AddComponent<KitAnimator>();
  weapon->cameraAnimator = rig.cameraObj->GetComponent<KitAnimator>();
  hands->SetActive(false);
  auto& order = rig.holder->weaponOrder;
  if (order.empty()) order.resize(1, nullptr);
  order[kHandsSlot] = hands;
}

void AddGun(PlayerRig& rig, int slot, const std::string& key, const KitSettings& kit) {
  Weapon* weapon = AddWeapon(rig, slot, key, kit, false);
  weapon->weaponDropObj = DropTemplateFor(key, slot);
}

bool Fixed(const std::string& key) {
  const auto& fixed = PlayerWeapons::FixedSlots();
  return std::any_of(fixed.begin(), fixed.end(), [&](const OwnedSlot& row) { return row.key == key; });
}

}  // namespace

PlayerRig BuildArsenal(GameObject& root, const KitSettings& kit, const ShopCatalog& shop) {
  PlayerWeapons* inventory = nullptr;
  PlayerRig rig = BuildPlayer(root, kit, [&](GameObject& g) {
    inventory = g.AddComponent<PlayerWeapons>();
    return inventory;
  });
  GameObject& holder = inventory->gameObject();
  holder.AddComponent<AudioSource>();  // the weapons' shots and reloads
  holder.AddComponent<AudioSource>();  // the weapon audio a pause holds
  inventory->changesnd = AudioClipLibrary::Get("weapon_switch");
  inventory->firstWeapon = kPistolSlot;
  // The pistol every player owns is the weapon fallen back on: never dropped, never counted.
  inventory->backupWeapon = kPistolSlot;

  AddHands(rig, kit);
  int button = kFirstBoughtButton;
  for (const ShopWeapon& w : shop.weapons) {
    AddGun(rig, w.weaponIndex, w.key, kit);
    if (!Fixed(w.key)) inventory->boughtSlots.push_back({w.weaponIndex, w.key, button++, ""});
  }
  AddGun(rig, PlayerWeapons::kPickupSlot, std::string(StoredKeys::M4), kit);
  Weapon* grenade = AddGrenadeWeapon(rig, kGrenadeSlot, kit, true);
  inventory->grenadeOrder = {&grenade->gameObject()};

  for (GameObject* slot : inventory->weaponOrder)
    if (slot) slot->transform().localPosition.y = kSlotHeight;
  return rig;
}
