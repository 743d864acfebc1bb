/*
 * Follows weapons from the shop's saved purchase into the player's hands, and on through dropping,
 * picking up and switching. Bought writes what the shop would have left, and it runs as the
 * Mission's beforeStart callback: earlier, the Mission's own reset and new prefs store would
 * replace it, and later, the scene would already have chosen its weapon. After that the tests work
 * through PlayerWeapons::instance, whose slots (weaponOrder, WeaponAt) and panel buttons are
 * numbered separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "MissionScene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GlobalScripts.h"
#include "kit/KitInput.h"
#include "kit/Weapon.h"
#include "mission/GameDialogs.h"
#include "mission/PlayerWeapons.h"

namespace {

// The weapon bought and chosen in the shop, as the shop leaves the saved game and its choice.
void Bought(const std::string& key, int weaponIndex) {
  // The pistol is owned in each case, so a mission has a weapon to start on or fall back to, as
  // the Deagle case and the dropped rifle need.
  PlayerPrefs::SetInt("PistolM1911", 1);
  PlayerPrefs::SetInt(key, 1);
  GlobalScripts::weaponIndex = weaponIndex;
}

TEST(MissionWeaponsTest, TheWeaponChosenInTheShopIsInHandAtTheStart) {
  const struct {
    const char* key;
    int weaponIndex;
    int inHand;
    int button;  // of the weapon panel, shown
  } cases[] = {
      // The shop's weapons past the game's own six have buttons 6 to 10 in shop order.
      {"Scar", 21, 21, 9},       {"M416", 20, 20, 10},  {"AK47_b", 18, 18, 7}, {"ShotGun_b", 17, 17, 8},
      {"Snipper", 7, 7, 3},      {"AK47", 5, 5, 2},     {"ShotGun", 3, 3, 4},  {"M4", 6, 6, 5},
      {"PistolM1911", 2, 2, 1},
      {"Deagle", 16, 2, 6},  // the Deagle is owned, the mission starts on its own first weapon
  };
  for (const auto& c : cases) {
    Mission m(4, 0, [&] { Bought(c.key, c.weaponIndex); });
    const PlayerWeapons* w = PlayerWeapons::instance;
    ASSERT_NE(w, nullptr) << c.key;
    EXPECT_EQ(w->currentWeapon, c.inHand) << c.key;
    EXPECT_TRUE(w->weaponOrder[static_cast<std::size_t>(c.inHand)]->activeInHierarchy()) << c.key;
    EXPECT_TRUE(w->button[static_cast<std::size_t>(c.button)]->activeSelf()) << c.key;
    // The grenade count is the ammo of slot 10, whichever weapon is in hand.
    EXPECT_EQ(w->grenades->text, std::to_string(w->WeaponAt(10)->ammo)) << c.key;
  }
}

TEST(MissionWeaponsTest, TheGamesOwnSlotsAreWhereTheShopHandsItsWeaponsOver) {
  for (const OwnedSlot& row : PlayerWeapons::FixedSlots()) {
    int found = 0;
    for (const ShopWeapon& w : Content().shop.weapons)
      if (w.key == row.key) {
        ++found;
        EXPECT_EQ(w.weaponIndex, row.slot) << row.key;
      }
    // Exactly one match catches both a key the shop does not sell and one it lists twice.
    EXPECT_EQ(found, 1) << row.key;
  }
}

TEST(MissionWeaponsTest, EverySlotRestsAtTheSwitchHeightAndEveryGunDropsAsAPickup) {
  Mission m(4, 0);
  const PlayerWeapons& w = *PlayerWeapons::instance;
  // Buttons are indexed from 0 to 10, hence eleven.
  ASSERT_EQ(w.button.size(), 11u);
  for (int slot : {0, 2, 3, 4, 5, 6, 7, 10, 16, 17, 18, 19, 20, 21}) {
    const Weapon* weapon = w.WeaponAt(slot);
    ASSERT_NE(weapon, nullptr) << slot;
    EXPECT_FLOAT_EQ(weapon->transform().localPosition.y, 0.3f) << slot;
    // Slots 0 and 10 are the two that must have no drop object; the other slots listed must have
    // one.
    const bool gun = slot != 0 && slot != 10;
    EXPECT_EQ(weapon->weaponDropObj != nullptr, gun) << slot;
  }
}

TEST(MissionWeaponsTest, ADroppedGunLandsAndIsPickedUpAgain) {
  Mission m(4, 0, [] { Bought("AK47", 5); });
  GameDialogs::instance->StartGame();
  PlayerWeapons& w = *PlayerWeapons::instance;
  // Waits by the game's clock and not by a count of frames. StartGame has to come first, because
  // timeScale is 0 behind the briefing.
  auto seconds = [&](double s) {
    const double end = Time::time + s;
    while (Time::time < end) m.engine.Step(1.0 / 60);
  };
  seconds(2.5);
  ASSERT_GT(Time::timeScale, 0.f);
  ASSERT_EQ(w.currentWeapon, 5);
  w.inputComponent->state.dropPress = true;
  seconds(1.5);
  EXPECT_FALSE(w.WeaponAt(5)->haveWeapon);
  EXPECT_EQ(w.currentWeapon, 2) << "back to the pistol";
  GameObject* gun = m.engine.Find("Pickup_AK47(Clone)");
  ASSERT_NE(gun, nullptr);
  // Copied by value, because the pickup is gone from the scene once it is taken and its position
  // is still needed below.
  const Vector3 lying = gun->transform().position();
  EXPECT_LT(lying.y, w.playerObj->transform().position().y + 0.5f) << "it fell to the ground";

  // It left the hand within reach: the player steps away and comes back for it.
  Transform& body = w.playerObj->transform();
  const Vector3 stood = body.position();
  body.SetPosition(stood - body.forward() * 4);
  // The body was moved by hand, so physics is told of it before the next step looks for contacts.
  Physics::SyncTransforms();
  seconds(0.2);
  // Goes to the gun's x and z but keeps the player's own height, as the gun lies lower than a
  // standing body.
  body.SetPosition({lying.x, stood.y, lying.z});
  Physics::SyncTransforms();
  seconds(1.5);
  EXPECT_TRUE(w.WeaponAt(5)->haveWeapon);
  EXPECT_TRUE(w.WeaponAt(PlayerWeapons::kPickupSlot)->haveWeapon) << "every pickup adds the rifle slot";
  EXPECT_EQ(w.currentWeapon, 5);
  EXPECT_EQ(m.engine.Find("Pickup_AK47(Clone)"), nullptr);
}

// Button 5 shows for the bought rifle and for a picked-up one: it takes up whichever the player
// has, the bought one first.
TEST(MissionWeaponsTest, TheRifleButtonTakesUpAPickedUpRifleWhenNoneWasBought) {
  // Bought sets the pistol's key both times here, so no rifle is owned at the start.
  Mission m(4, 0, [] { Bought("PistolM1911", 2); });
  GameDialogs::instance->StartGame();
  PlayerWeapons& w = *PlayerWeapons::instance;
  auto seconds = [&](double s) {
    const double end = Time::time + s;
    while (Time::time < end) m.engine.Step(1.0 / 60);
  };
  // Opens the panel first, as a player would, then fires the button's listeners and allows a
  // second for the switch.
  auto press = [&] {
    w.weapons();
    w.button[PlayerWeapons::kPickupButton]->GetComponent<Button>()->onClick.Invoke();
    seconds(1);
  };
  seconds(2.5);
  w.WeaponAt(PlayerWeapons::kPickupSlot)->haveWeapon = true;  // as a pickup leaves it
  w.button[PlayerWeapons::kPickupButton]->SetActive(true);
  press();
  EXPECT_EQ(w.currentWeapon, PlayerWeapons::kPickupSlot);
  EXPECT_FALSE(w.weaponsPanel->activeSelf());
  // Both rifles are now held, so the same button must prefer slot 6 to the pickup slot.
  w.WeaponAt(6)->haveWeapon = true;
  press();
  EXPECT_EQ(w.currentWeapon, 6);

  w.weapons();
  w.weaponsPanel->FindChild("WeaponsCard")->FindChild("CloseButton")->GetComponent<Button>()->onClick.Invoke();
  seconds(1);
  EXPECT_FALSE(w.weaponsPanel->activeSelf()) << "closed without a change";
  EXPECT_EQ(w.currentWeapon, 6);
}

}  // namespace
