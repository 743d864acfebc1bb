#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "kit/WeaponHolder.h"

class AimControl;
class AudioSource;
class KitAnimator;
class KitInput;
class LookControl;
class PlayerBody;
class PlayerMovement;
class Text;
class Transform;
class Weapon;

// A slot the saved game can own: the weapon is carried from the start when its stored key holds 1,
// and its weapon-panel button is shown then (none: -1). `log` is the line written for it, if any.
struct OwnedSlot {
  int slot = 0;
  std::string key;
  int panelButton = -1;
  std::string log;
};

class FieldTable;

// The player's weapon inventory in a mission: what is owned (the shop's purchases, then pickups
// and drops), what is in hand, and the game's own switching rules on top of the kit's weapons:
// a switch takes its time and locks further switching, a grenade can be thrown off-hand and the
// weapon before comes back, dropped weapons fly off and can be picked up again, and the weapon
// panel and grenade count on the screen follow it.
class PlayerWeapons : public WeaponHolder {
 public:
  // What tools read by name, "PlayerWeapons.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  static inline PlayerWeapons* instance = nullptr;

  // The slots the game fixes, in the order their keys are read at start.
  static const std::vector<OwnedSlot>& FixedSlots();
  // The slot a weapon pickup marks owned (whatever it picks up), and its panel button.
  static constexpr int kPickupSlot = 4;
  static constexpr int kPickupButton = 5;
  static constexpr int kGrenadeCountSlot = 10;
  // Whether the shop's choice is taken as the first weapon; the others keep the scene's own.
  static bool ShopChoiceAccepted(int weaponIndex);

  PlayerWeapons();

  GameObject* playerObj = nullptr;
  GameObject* cameraObj = nullptr;
  // The kit's parts, found at start.
  KitInput* inputComponent = nullptr;
  PlayerMovement* walkerComponent = nullptr;
  PlayerBody* playerComponent = nullptr;
  Weapon* currentWeaponBehavior = nullptr;
  AimControl* ironsightsComponent = nullptr;
  LookControl* cameraControlComponent = nullptr;
  KitAnimator* weaponAnimator = nullptr;
  KitAnimator* currentWeaponAnimator = nullptr;
  KitAnimator* cameraAnimator = nullptr;

  int firstWeapon = 0;
  int grenadeWeapon = 0;
  int currentGrenade = 0;
  // Shop weapons the fixed slots leave out, owned the same way (scene data, from the catalogue).
  std::vector<OwnedSlot> boughtSlots;
  std::vector<Weapon*> weaponBehaviors;
  std::vector<GameObject*> grenadeOrder;
  Transform* myTransform = nullptr;
  Transform* mainCamTransform = nullptr;
  double switchTime = -1e9;
  double sprintSwitchTime = -1e9;
  bool switching = false;
  bool sprintSwitching = false;
  bool displayingGrenade = false;
  double grenDisplayTime = -1e9;
  bool cameraToggleState = false;
  bool dropWeapon = false;
  bool deadDropped = false;
  std::shared_ptr<AudioClip> changesnd;
  bool audioPaused = false;
  std::vector<AudioSource*> aSources;
  AudioSource* aSource = nullptr;
  // No engine light exists yet, so nothing finds a sun; kept for the scenes that will set one.
  Transform* sunLightObj = nullptr;
  int prevWepToGrenIndex = 0;
  Weapon* grenadeWeaponBehavior = nullptr;
  float shellParentTime = 0.5f;
  float shellDzParentTime = 0.1f;
  float shellBtParentTime = 0.2f;
  Text* grenades = nullptr;
  GameObject* weaponsPanel = nullptr;
  std::vector<GameObject*> button;

  // Weapon-panel operations.
  void weapons();
  void weaponsChange(int index);

  Routine SelectWeapon(int index, bool isOffhandThrow = false, bool endOffhandThrow = false);
  void DropWeapon(int weapon);
  // The game's addition to every weapon pickup, before the kit hands the weapon over.
  void OnWeaponPickup();

  // The kit's pickups and menu reach the inventory through the plain holder's operations.
  void SelectWeaponNumber(int slot) override;
  void DropWeaponNumber(int slot) override { DropWeapon(slot); }
  void UpdateTotalWeapons() override;
  void GiveAllWeaponsAndAmmo() override;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The weapon-switch lock-out, the sprint-change lock-out and how long a shown grenade type
  // blocks grenade input, in seconds of scaled game time.
  static constexpr double kSwitchSeconds = 0.87;
  static constexpr double kSprintSwitchSeconds = 0.44;
  static constexpr double kGrenadeDisplaySeconds = 2;
  // No input is taken this soon after the scene loads.
  static constexpr double kQuietAfterLoad = 2;

 private:
  void ReadOwnership();
  void FindKitParts();
  void ShowGrenadeCount();
  void ToggleCamera();
  void HandleInput();
  void NextGrenadeType();
  void OffhandThrow();
  void CycleWeapons();
  void DirectSelection();
  void UpdateLockOuts();
  void PauseAudioWhileFrozen();
  Routine GrenadeDisplay();
  void StartSelect(int index, bool isOffhandThrow = false, bool endOffhandThrow = false);
  bool Selectable(int slot) const;  // owned and reachable by next and previous
  float ThrowStrength() const;
  void ThrowDropped(const Weapon& weapon, int slot, float strength);
  AudioSource* WeaponAudio() const;

  bool lastSprintActive_ = false;
};
