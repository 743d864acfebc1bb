/*
 * Runs the mission's inventory on top of the kit's weapon holder: stored ownership, switching,
 * grenades, dropping and the weapon panel. Start reads ownership, finds the kit parts and numbers
 * the weapons before it selects one, because the selection rests on all of that. Each frame Update
 * finishes a thrown grenade, handles input and then works out the lock-outs again, so input is
 * judged by those of the frame before. Switches asked for here go through StartSelect, which runs
 * the kit's selection as a coroutine.
 */
#include "mission/PlayerWeapons.h"

#include <algorithm>
#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/GlobalScripts.h"
#include "game/Show.h"
#include "game/StoredKeys.h"
#include "kit/AimControl.h"
#include "kit/KitAnimator.h"
#include "kit/KitInput.h"
#include "kit/LookControl.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerMovement.h"
#include "kit/Weapon.h"

namespace {

// The slots the shop's choice may start a mission with; any other choice keeps the scene's own
// first weapon.
constexpr std::array<int, 10> kShopChoices = {2, 3, 5, 6, 7, 17, 18, 19, 20, 21};

}  // namespace

// A row ties a weapon slot to its stored key, its panel button and a log line. A button of -1
// means the slot has none, as with slot 19. Whatever the log line says, a row marks the weapon as
// owned and leaves firstWeapon alone.
const std::vector<OwnedSlot>& PlayerWeapons::FixedSlots() {
  // The log lines are the ones players' bug reports quote, M4 and M4_b crossed as they always were.
  static const std::vector<OwnedSlot> slots = {
      {2, std::string(StoredKeys::PistolM1911), 1, "PistolM1911 set as first weapon"},
      {6, std::string(StoredKeys::M4), 5, "Pickup_M4_b set as first weapon"},
      {19, std::string(StoredKeys::M4_b), -1, "Pickup_M4 set as first weapon"},
      {7, std::string(StoredKeys::Snipper), 3, "Sinper set as first weapon"},
      {5, std::string(StoredKeys::AK47), 2, "Pickup_Ak47 set as first weapon"},
      {3, std::string(StoredKeys::ShotGun), 4, "Pickup_Shotgun set as first weapon"},
  };
  return slots;
}

bool PlayerWeapons::ShopChoiceAccepted(int weaponIndex) {
  // Slot 5 is in the list and accepted; 4 is not, and firstWeapon then keeps its value.
  return std::find(kShopChoices.begin(), kShopChoices.end(), weaponIndex) != kShopChoices.end();
}

PlayerWeapons::PlayerWeapons() {
  Expose("weapons", &PlayerWeapons::weapons);
  Expose("weaponsChange", &PlayerWeapons::weaponsChange);
  Expose("DropWeapon", &PlayerWeapons::DropWeapon);
  Expose("UpdateTotalWeapons", &PlayerWeapons::UpdateTotalWeapons);
  Expose("GiveAllWeaponsAndAmmo", &PlayerWeapons::GiveAllWeaponsAndAmmo);
}

// -- Start -------------------------------------------------------------------------------------

void PlayerWeapons::Start() {
  instance = this;
  if (!button.empty()) Show(button[0], true);
  // Has to come before the selection below, which asks whether the first weapon is owned.
  ReadOwnership();
  if (ShopChoiceAccepted(GlobalScripts::weaponIndex)) firstWeapon = GlobalScripts::weaponIndex;
  ShowGrenadeCount();
  FindKitParts();
  // A weapon's number is its index in weaponOrder; empty slots are skipped but still take up an
  // index. The grenade's slot is read from this number further down, so the loop must run first.
  for (std::size_t i = 0; i < weaponOrder.size(); ++i)
    if (Weapon* w = WeaponAt(static_cast<int>(i))) w->weaponNumber = static_cast<int>(i);

  currentGrenade = 0;
  if (!grenadeOrder.empty() && grenadeOrder[0]) {
    grenadeWeaponBehavior = grenadeOrder[0]->GetComponent<Weapon>();
    if (grenadeWeaponBehavior) grenadeWeapon = grenadeWeaponBehavior->weaponNumber;
  }
  const Weapon* first = WeaponAt(firstWeapon);
  // A first weapon that isn't owned gives way to slot 0: a shop choice of 6 without slot 6 in
  // possession starts the mission on 0.
  StartSelect(first && first->haveWeapon ? firstWeapon : 0);

  // Done before the total is worked out, so the backup weapon is already marked as not adding to
  // it.
  if (Weapon* backup = WeaponAt(backupWeapon)) {
    backup->droppable = false;
    backup->addsToTotalWeaps = false;
  }
  UpdateTotalWeapons();
}

// Adds ownership but takes none away: with a stored value other than 1, haveWeapon stays as the
// scene set it.
void PlayerWeapons::ReadOwnership() {
  auto own = [this](const OwnedSlot& row) {
    if (PlayerPrefs::GetInt(row.key) != 1) return;
    if (Weapon* w = WeaponAt(row.slot)) w->haveWeapon = true;
    // A panel with fewer buttons than the table expects is allowed; the weapon is owned all the
    // same.
    if (row.panelButton >= 0 && row.panelButton < static_cast<int>(button.size()))
      Show(button[static_cast<std::size_t>(row.panelButton)], true);
    if (!row.log.empty()) Logging::Log(row.log);
  };
  for (const OwnedSlot& row : FixedSlots()) own(row);
  for (const OwnedSlot& row : boughtSlots) own(row);
}

void PlayerWeapons::FindKitParts() {
  myTransform = &transform();
  if (Camera* camera = Camera::main()) {
    mainCamTransform = &camera->transform();
    cameraControlComponent = camera->GetComponent<LookControl>();
  }
  // The main camera is asked first; failing that, the whole hierarchy from the root down is
  // searched.
  if (!cameraControlComponent) cameraControlComponent = gameObject().root().GetComponentInChildren<LookControl>(true);
  if (cameraControlComponent) {
    playerObj = cameraControlComponent->playerObj;
    cameraObj = cameraControlComponent->gameObject().parent();
    if (!mainCamTransform) mainCamTransform = &cameraControlComponent->transform();
  }
  // With no look control to name the player, the root object stands in, so the lookups below have
  // an object to work on.
  if (!playerObj) playerObj = &gameObject().root();
  inputComponent = playerObj->GetComponent<KitInput>();
  walkerComponent = playerObj->GetComponent<PlayerMovement>();
  playerComponent = playerObj->GetComponent<PlayerBody>();
  ironsightsComponent = playerObj->GetComponent<AimControl>();
  // Relies on Start having settled firstWeapon already.
  currentWeaponBehavior = WeaponAt(firstWeapon);
  weaponBehaviors = gameObject().GetComponentsInChildren<Weapon>(true);
  // Gathered in component order, which matters because WeaponAudio picks its source by position.
  aSources.clear();
  for (const auto& c : gameObject().components())
    if (auto* source = dynamic_cast<AudioSource*>(c.get())) aSources.push_back(source);
  // Added once the list is complete, so this source can't slip into aSources even if playerObj is
  // this same object.
  aSource = playerObj->AddComponent<AudioSource>();
  aSource->playOnAwake = false;
}

void PlayerWeapons::OnDestroy() {
  // Leaves the pointer alone if another inventory has taken over in the meantime.
  if (instance == this) instance = nullptr;
}

// -- Counting and the kit's calls ----------------------------------------------------------------

void PlayerWeapons::UpdateTotalWeapons() { WeaponHolder::UpdateTotalWeapons(); }

// Fills each weapon's ammo to its own maxAmmo. The total is worked out again at the end because
// ownership has changed.
void PlayerWeapons::GiveAllWeaponsAndAmmo() {
  for (Weapon* w : gameObject().GetComponentsInChildren<Weapon>(true)) {
    w->haveWeapon = true;
    w->ammo = w->maxAmmo;
  }
  UpdateTotalWeapons();
}

void PlayerWeapons::SelectWeaponNumber(int slot) { StartSelect(slot); }

void PlayerWeapons::StartSelect(int index, bool isOffhandThrow, bool endOffhandThrow) {
  // The switch may still be running when this returns, so callers record what they need, such as
  // the slot to go back to, before calling. The two flags mark the start and the end of an offhand
  // throw.
  StartCoroutine(SelectWeapon(index, isOffhandThrow, endOffhandThrow));
}

void PlayerWeapons::OnWeaponPickup() {
  // Hands the slot over without selecting it: the weapon in hand stays there.
  if (Weapon* w = WeaponAt(kPickupSlot)) w->haveWeapon = true;
  if (kPickupButton < static_cast<int>(button.size())) Show(button[kPickupButton], true);
  Logging::Log("Pickup_M4 set as first weapon");
}

// -- The weapon panel ----------------------------------------------------------------------------

void PlayerWeapons::weapons() { Show(weaponsPanel, true); }

void PlayerWeapons::weaponsChange(int index) {
  // The index is a weapon slot, not a button number: slot 6 has button 5 in FixedSlots.
  StartSelect(index, false, false);
  Show(weaponsPanel, false);
}

// -- Every frame ---------------------------------------------------------------------------------

void PlayerWeapons::ShowGrenadeCount() {
  // Written every frame, so a change in ammo shows without any event. An empty slot reads as 0.
  if (!grenades) return;
  const Weapon* g = WeaponAt(kGrenadeCountSlot);
  grenades->text = std::to_string(g ? g->ammo : 0);
}

void PlayerWeapons::Update() {
  ShowGrenadeCount();
  if (cameraToggleState) ToggleCamera();
  // A finished throw returns to the slot held before it. pullGrenadeState must be cleared here
  // too, since OffhandThrow refuses a new throw while it is set.
  if (grenadeThrownState) {
    StartSelect(prevWepToGrenIndex, false, true);
    pullGrenadeState = false;
    grenadeThrownState = false;
    offhandThrowActive = false;
  }
  // The kit does not report its sprint changes; the inventory watches for them itself.
  if (walkerComponent && walkerComponent->sprintActive != lastSprintActive_) {
    // Both the start and the end of a sprint restart the lock-out.
    lastSprintActive_ = walkerComponent->sprintActive;
    sprintSwitchTime = Time::time;
  }
  HandleInput();
  UpdateLockOuts();
  PauseAudioWhileFrozen();
}

void PlayerWeapons::LateUpdate() {
  // After the frame's movement and look, so the weapons are never a frame behind the eye.
  if (mainCamTransform) transform().SetPosition(mainCamTransform->position());
}

// Puts the weapon and camera animators back to idle once per request; the flag is cleared at the
// end even when no weapon is held.
void PlayerWeapons::ToggleCamera() {
  Weapon* held = CurrentWeapon();
  currentWeaponAnimator = held ? held->weaponAnimator : nullptr;
  if (currentWeaponAnimator) currentWeaponAnimator->SetTrigger("IdleForward");
  // Weapons that load one round at a time get a second trigger, except the one in slot 0.
  if (held && held->bulletsToReload <= 1 && currentWeapon != 0 && held->weaponAnimator)
    held->weaponAnimator->SetTrigger("Neutral");
  if (held && held->cameraAnimator) {
    held->cameraAnimator->speed = 1;
    held->cameraAnimator->SetTrigger("CamIdle");
  }
  cameraToggleState = false;
}

void PlayerWeapons::HandleInput() {
  // Nothing is handled while the game is frozen, nor in the first moments after loading.
  if (!inputComponent || Time::timeScale <= 0) return;
  if (Time::timeSinceLevelLoad <= kQuietAfterLoad) return;
  const KitInputState& in = inputComponent->state;
  const Weapon* held = CurrentWeapon();
  // Anything below 1 counts as dying, so 0.4 hit points left is already enough.
  const bool dying = playerComponent && playerComponent->hitPoints < 1;
  if (walkerComponent && !walkerComponent->grounded && walkerComponent->sprintActive) return;
  if (switching || in.cameraViewToggleHeld) return;
  // Dying overrides this lock, so a weapon that is still firing can't hold up the death drop
  // further down.
  if (held && held->shooting && !dying) return;
  if (playerComponent && playerComponent->carryingObject) return;

  if (in.grenadeSelectPress && !displayingGrenade) NextGrenadeType();
  OffhandThrow();
  // Stands after the grenade steps on purpose: a grenade can be picked or thrown right after a
  // sprint change, while dropping, cycling and direct selection wait.
  if (sprintSwitching) return;

  const bool sprinting = walkerComponent && walkerComponent->sprintActive;
  const bool grenadePulled = grenadeWeaponBehavior && grenadeWeaponBehavior->pullActive;
  // The key can't drop slot 0, nor anything during a sprint or while a grenade is pulled.
  if (in.dropPress && currentWeapon != 0 && !grenadePulled && !sprinting && held && held->droppable &&
      !held->dropWillDupe)
    DropWeapon(currentWeapon);
  // Happens once, guarded by deadDropped. droppable is forced on before the drop because a weapon
  // may have it off, as the backup has since Start.
  if (dying && !deadDropped) {
    if (Weapon* w = CurrentWeapon()) {
      w->droppable = true;
      Show(w->muzzleFlash, false);
    }
    deadDropped = true;
    DropWeapon(currentWeapon);
  }
  if (Time::timeScale > 0) CycleWeapons();
  DirectSelection();
}

// Steps to the next grenade type that is owned and has ammo. With three types, type 0 current and
// type 1 empty, it goes to 2; from 2 it wraps to 0.
void PlayerWeapons::NextGrenadeType() {
  const int count = static_cast<int>(grenadeOrder.size());
  if (count == 0) return;
  auto usable = [this](int i) {
    const Weapon* w = grenadeOrder[static_cast<std::size_t>(i)] ? grenadeOrder[static_cast<std::size_t>(i)]->GetComponent<Weapon>() : nullptr;
    return w && w->haveWeapon && w->ammo > 0;
  };
  int next = 0;  // wrapping to the first when none further on will do
  for (int i = currentGrenade + 1; i < count; ++i)
    if (usable(i)) {
      next = i;
      break;
    }
  currentGrenade = next;
  // The wrap to the first type is made without a check, so it is tested here; if it is out of ammo
  // the weapon in hand stays.
  if (!usable(currentGrenade)) return;
  grenadeWeaponBehavior = grenadeOrder[static_cast<std::size_t>(currentGrenade)]->GetComponent<Weapon>();
  grenadeWeapon = grenadeWeaponBehavior->weaponNumber;
  // Saved before the switch begins, because this is the slot to go back to afterwards.
  prevWepToGrenIndex = currentWeapon;
  // Blocks another type change and an offhand throw while the grenade is on show.
  displayingGrenade = true;
  grenDisplayTime = Time::time;
  StartSelect(grenadeWeapon, true, false);
  StartCoroutine(GrenadeDisplay());
}

// Starts a throw without giving up the weapon in hand for good. It expects HandleInput to have
// checked inputComponent, and does nothing when the grenade is itself the selected weapon.
void PlayerWeapons::OffhandThrow() {
  const KitInputState& in = inputComponent->state;
  if (!in.grenadeHeld || currentWeapon == grenadeWeapon || !grenadeWeaponBehavior) return;
  // pullGrenadeState keeps a held key from starting the throw again on each frame.
  if (grenadeWeaponBehavior->ammo <= 0 || displayingGrenade || pullGrenadeState) return;
  if (cameraControlComponent && cameraControlComponent->rotating) return;
  // The held weapon's own pull is called off before the hand changes.
  if (Weapon* held = CurrentWeapon()) held->CancelWeaponPull();
  offhandThrowActive = true;
  prevWepToGrenIndex = currentWeapon;
  StartSelect(grenadeWeapon, true, false);
  pullGrenadeState = true;
  grenadeThrownState = false;
}

// The test for cycling. DirectSelection doesn't use it, so a weapon with cycleSelect off can still
// be asked for by number.
bool PlayerWeapons::Selectable(int slot) const {
  const Weapon* w = WeaponAt(slot);
  return w && w->haveWeapon && w->cycleSelect;
}

void PlayerWeapons::CycleWeapons() {
  const KitInputState& in = inputComponent->state;
  // While an object is being rotated the wheel is ignored here, but the previous and next buttons
  // still work.
  const bool rotating = cameraControlComponent && cameraControlComponent->rotating;
  const int last = static_cast<int>(weaponOrder.size()) - 1;
  if ((in.wheel < 0 && !rotating) || in.previousPress) {
    // Walks down from the slot in hand, then from the top back towards it. With five slots and 2
    // in hand the order is 1, 0, 4, 3; if none can be selected, nothing changes.
    for (int i = currentWeapon - 1; i >= 0; --i)
      if (Selectable(i)) return StartSelect(i);
    for (int i = last; i > currentWeapon; --i)
      if (Selectable(i)) return StartSelect(i);
    return;
  }
  // A set dropWeapon moves on without any key, as long as totalWeapons is above 0.
  if ((in.wheel > 0 && !rotating) || in.nextPress || (dropWeapon && totalWeapons > 0)) {
    // After a drop the backup weapon is passed over in this search.
    auto fits = [&](int i) { return Selectable(i) && !(dropWeapon && i == backupWeapon); };
    // The mirror of the search above: with five slots and 2 in hand it tries 3, 4, 0, 1.
    for (int i = currentWeapon + 1; i <= last; ++i)
      if (fits(i)) return StartSelect(i);
    for (int i = 0; i < last && i < currentWeapon; ++i)
      if (fits(i)) return StartSelect(i);
  }
}

void PlayerWeapons::DirectSelection() {
  const KitInputState& in = inputComponent->state;
  int selected = currentWeapon;
  if (in.holsterPress) selected = 0;
  // Tested after the holster key, so a number wins when both come in one frame. With six slots 5
  // is accepted and 6 is ignored.
  if (in.number >= 1 && in.number <= 9 && in.number < static_cast<int>(weaponOrder.size())) selected = in.number;
  // Asking for the slot already in hand starts no switch.
  if (selected != currentWeapon) StartSelect(selected);
}

void PlayerWeapons::UpdateLockOuts() {
  const double now = Time::time;
  // The small epsilon lets a frame that lands on the end of the lock, short of it by a rounding
  // error, count as past it.
  switching = now + kTimeEpsilon < switchTime + kSwitchSeconds;
  if (displayingGrenade && now > grenDisplayTime + kGrenadeDisplaySeconds) displayingGrenade = false;
  sprintSwitching = now + kTimeEpsilon < sprintSwitchTime + kSprintSwitchSeconds;
}

// The second audio source on this object. With fewer than two there is none, and pausing does
// nothing.
AudioSource* PlayerWeapons::WeaponAudio() const { return aSources.size() > 1 ? aSources[1] : nullptr; }

void PlayerWeapons::PauseAudioWhileFrozen() {
  AudioSource* source = WeaponAudio();
  if (!source) return;
  if (Time::timeScale <= 0) {
    if (source->isPlaying()) {
      source->Pause();
      // Remembers that the pause was made here, so a source that wasn't playing when the game
      // froze is not resumed afterwards.
      audioPaused = true;
    }
  } else if (audioPaused) {
    source->UnPause();
    audioPaused = false;
  }
}

const FieldTable& PlayerWeapons::Fields() {
  using C = PlayerWeapons;
  // NullWhenNone follows the entry it belongs to, so a new field must not be put between the two.
  // Tools look fields up by these strings, which have to stay as they are when a member is
  // renamed.
  static const FieldsOf<C> table = FieldsOf<C>()
      .Static("instance", &C::instance)
      .Field("playerObj", &C::playerObj)
      .Field("cameraObj", &C::cameraObj)
      .Field("inputComponent", &C::inputComponent)
      .Field("walkerComponent", &C::walkerComponent)
      .Field("playerComponent", &C::playerComponent)
      .Field("currentWeaponBehavior", &C::currentWeaponBehavior)
      .Field("ironsightsComponent", &C::ironsightsComponent)
      .Field("cameraControlComponent", &C::cameraControlComponent)
      .Field("weaponAnimator", &C::weaponAnimator)
      .Field("currentWeaponAnimator", &C::currentWeaponAnimator)
      .Field("cameraAnimator", &C::cameraAnimator)
      .Field("firstWeapon", &C::firstWeapon)
      .NullWhenNone()
      .Field("maxWeapons", &C::maxWeapons)
      .Field("backupWeapon", &C::backupWeapon)
      .Field("grenadeWeapon", &C::grenadeWeapon)
      .Field("totalWeapons", &C::totalWeapons)
      .NullWhenNone()
      .Field("currentWeapon", &C::currentWeapon)
      .NullWhenNone()
      .Field("currentGrenade", &C::currentGrenade)
      .Field("weaponOrder", &C::weaponOrder)
      .Field("weaponBehaviors", &C::weaponBehaviors)
      .Field("grenadeOrder", &C::grenadeOrder)
      .Field("myTransform", &C::myTransform)
      .Field("mainCamTransform", &C::mainCamTransform)
      .Field("switchTime", &C::switchTime)
      .Field("sprintSwitchTime", &C::sprintSwitchTime)
      .Field("switching", &C::switching)
      .Field("sprintSwitching", &C::sprintSwitching)
      .Field("displayingGrenade", &C::displayingGrenade)
      .Field("grenDisplayTime", &C::grenDisplayTime)
      .Field("cameraToggleState", &C::cameraToggleState)
      .Field("dropWeapon", &C::dropWeapon)
      .Field("deadDropped", &C::deadDropped)
      .Field("changesnd", &C::changesnd)
      .Field("audioPaused", &C::audioPaused)
      .Field("aSources", &C::aSources)
      .Field("aSource", &C::aSource)
      .Field("sunLightObj", &C::sunLightObj)
      .Field("prevWepToGrenIndex", &C::prevWepToGrenIndex)
      .Field("pullGrenadeState", &C::pullGrenadeState)
      .Field("grenadeThrownState", &C::grenadeThrownState)
      .Field("offhandThrowActive", &C::offhandThrowActive)
      .Field("grenadeWeaponBehavior", &C::grenadeWeaponBehavior)
      .Field("shellParentTime", &C::shellParentTime)
      .Field("shellDzParentTime", &C::shellDzParentTime)
      .Field("shellBtParentTime", &C::shellBtParentTime)
      .Field("grenades", &C::grenades)
      .Field("weaponsPanel", &C::weaponsPanel)
      .Field("button", &C::button);
  return table;
}
