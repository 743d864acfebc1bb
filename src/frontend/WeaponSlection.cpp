#include "frontend/WeaponSlection.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenScale.h"
#include "frontend/SwipeGuns.h"
#include "game/ClickSound.h"
#include "game/GlobalScripts.h"
#include "game/Show.h"
#include "game/StoredKeys.h"

namespace {

// Scenes may hold fewer objects than the table has weapons; a missing one is simply not shown.
GameObject* At(const std::vector<GameObject*>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(i)];
}

void SetText(Text* label, const std::string& text) {
  if (label) label->text = text;
}

void SetTween(GameObject* thumbnail, bool on) {
  if (!thumbnail) return;
  if (auto* tween = thumbnail->GetComponent<TweenScale>()) tween->SetEnabled(on);
}

}  // namespace

WeaponSlection::WeaponSlection() {
  Expose("nextOrprevious", &WeaponSlection::nextOrprevious);
  Expose("nextOrprevious_b", &WeaponSlection::nextOrprevious_b);
  Expose("Buy", &WeaponSlection::Buy);
  Expose("Select", &WeaponSlection::Select);
  Expose("Back", &WeaponSlection::Back);
  Expose("Spinner", &WeaponSlection::Spinner);
  Expose("Allweapons_Off", &WeaponSlection::Allweapons_Off);
  Expose("Allspaces_Off", &WeaponSlection::Allspaces_Off);
  Expose("AllSelectorsOff", &WeaponSlection::AllSelectorsOff);
  Expose("AllTweenOff", &WeaponSlection::AllTweenOff);
}

// The main menu opens on its mode panel while this is set, so backing out of the shop lands
// the player where they were choosing a mission rather than on the title.
void WeaponSlection::OnEnable() {
  PlayerPrefs::SetInt(StoredKeys::guns, 1);
}

void WeaponSlection::Start() {
  AllSelectorsOff();
  Show(At(selector, 0), true);
  MoveStrip(0, 0);
  SetTween(At(gunsButtons, 0), true);

  // Sound is switched back on here as in the main menu, whatever a mission's pause panel left.
  PlayerPrefs::SetInt(StoredKeys::Volume, 1);
  AudioListener::volume = PlayerPrefs::GetInt(StoredKeys::Volume) == 1 ? 1.f : 0.f;
  // Every player owns the pistol; writing it each visit repairs a store that lost it.
  PlayerPrefs::SetInt(StoredKeys::PistolM1911, 1);

  index = 0;
  ShowOwned();
  SetText(Message, "");
}

// A purchase changes the store in the same call, but the price tag and lock give way to
// "Using" only on the frame after, once the stored flag is read back.
void WeaponSlection::Update() {
  if (!once) return;
  once = false;
  if (index >= 1 && IsOwned(index)) ShowOwned();
}

void WeaponSlection::nextOrprevious(int ButtonIndex) {
  AllTweenOff();
  PlayClick(*this, buttonSound);
  // The scene's models bound the walk, so a shop with fewer models never shows an empty stand.
  if (ButtonIndex == 0) {
    if (index < static_cast<int>(Weapons.size()) - 1) ++index;
  } else if (ButtonIndex == 1) {
    if (index > 0) --index;
  }
  ShowWeapon(index);
}

void WeaponSlection::nextOrprevious_b(int i) {
  if (!WeaponAt(i)) return;
  AllTweenOff();
  index = i;
  ShowWeapon(index);
}

void WeaponSlection::Buy() {
  PlayClick(*this, buttonSound);
  if (PlayerPrefs::GetInt(StoredKeys::LevelScore) < wprice) {
    SetText(Message, catalog.lowCreditMessage);
  } else if (const ShopWeapon* weapon = WeaponAt(index); weapon && index >= 1) {
    PlayerPrefs::SetInt(weapon->key, 1);
    PlayerPrefs::SetInt(StoredKeys::LevelScore,
                        PlayerPrefs::GetInt(StoredKeys::LevelScore) - wprice);
    Show(SelectButton, true);
    Show(BuyButton, false);
    Logging::Log(weapon->purchaseLog + std::to_string(PlayerPrefs::GetInt(weapon->key)));
  }
  once = true;
}

void WeaponSlection::Select() {
  // The menu music must not run on under the loading screen; the shop scene usually has none.
  if (GameObject* music = Engine::Current().Find("GameMusic"))
    if (auto* source = music->GetComponent<AudioSource>()) source->Stop();
  if (GlobalScripts::store) {
    // A visit from the menu's store button only browses; the weapon is fixed on the way in.
    Show(Loading, true);
    return;
  }
  PlayClick(*this, buttonSound);
  if (const ShopWeapon* weapon = WeaponAt(index)) GlobalScripts::weaponIndex = weapon->weaponIndex;
  Allweapons_Off();
  Show(Loading, true);
  Logging::Log("Select Button Index Value: " + std::to_string(index));
}

void WeaponSlection::Back() {
  PlayClick(*this, buttonSound);
  SceneManager::LoadScene("MainMenu");
}

void WeaponSlection::Spinner() {
  SceneManager::LoadScene(1);
}

void WeaponSlection::Allweapons_Off() {
  for (GameObject* model : Weapons) Show(model, false);
}

void WeaponSlection::Allspaces_Off() {
  for (GameObject* panel : specs) Show(panel, false);
}

void WeaponSlection::AllSelectorsOff() {
  for (GameObject* marker : selector) Show(marker, false);
}

// The tween leaves a thumbnail wherever its pulse was; back to 1 so the next one starts even.
void WeaponSlection::AllTweenOff() {
  for (GameObject* thumbnail : gunsButtons) {
    if (!thumbnail) continue;
    SetTween(thumbnail, false);
    thumbnail->transform().localScale = Vector3::one();
  }
}

void WeaponSlection::ShowWeapon(int i) {
  const ShopWeapon* weapon = WeaponAt(i);
  if (!weapon) return;
  Allweapons_Off();
  Show(At(Weapons, i), true);
  AllSelectorsOff();
  Show(At(selector, i), true);
  SetText(Message, "");
  MoveStrip(weapon->stripPosition, i);
  SetTween(At(gunsButtons, i), true);
  Allspaces_Off();
  Show(At(specs, i), true);
  // The pistol is shown as owned whatever its flag says, and keeps the last price: Buy is
  // hidden on it, so that price is never charged.
  if (i != 0) wprice = weapon->price;
  if (i == 0 || IsOwned(i)) {
    ShowOwned();
  } else {
    Show(WeaponLock, true);
    Show(WeaponPriceImage, true);
    SetText(WeaponPrice, weapon->priceText);
    Show(SelectButton, false);
    Show(BuyButton, true);
  }
  GlobalScripts::weaponIndex = weapon->weaponIndex;
}

// The bar goes to the table's position; the strip then settles on the shown weapon's own
// thumbnail, not on whichever thumbnail that position happens to be nearest (see SwipeGuns), and
// not back on the thumbnail of the last drag either.
void WeaponSlection::MoveStrip(float position, int shown) {
  if (!scrollerguns) return;
  scrollerguns->SetValue(position);
  if (SwipeGuns* strip = SwipeGuns::Instance) strip->SettleOn(static_cast<std::size_t>(shown));
}

void WeaponSlection::ShowOwned() {
  Show(WeaponLock, false);
  Show(WeaponPriceImage, false);
  SetText(WeaponPrice, catalog.usingText);
  Show(SelectButton, true);
  Show(BuyButton, false);
}

bool WeaponSlection::IsOwned(int i) const {
  const ShopWeapon* weapon = WeaponAt(i);
  return weapon && PlayerPrefs::GetInt(weapon->key) == 1;
}

const ShopWeapon* WeaponSlection::WeaponAt(int i) const {
  if (i < 0 || i >= static_cast<int>(catalog.weapons.size())) return nullptr;
  return &catalog.weapons[static_cast<std::size_t>(i)];
}

const FieldTable& WeaponSlection::Fields() {
  using C = WeaponSlection;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("Weapons", &C::Weapons)
      .Field("specs", &C::specs)
      .Field("selector", &C::selector)
      .Field("gunsButtons", &C::gunsButtons)
      .Field("SelectButton", &C::SelectButton)
      .Field("BuyButton", &C::BuyButton)
      .Field("WeaponPriceImage", &C::WeaponPriceImage)
      .Field("WeaponLock", &C::WeaponLock)
      .Field("WeaponPrice", &C::WeaponPrice)
      .Field("Message", &C::Message)
      .Field("buttonSound", &C::buttonSound)
      .Field("index", &C::index)
      .Field("wprice", &C::wprice)
      .Field("Loading", &C::Loading)
      .Field("scrollerguns", &C::scrollerguns)
      .Field("once", &C::once);
  return table;
}
