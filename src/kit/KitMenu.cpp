#include "kit/KitMenu.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "kit/WeaponHolder.h"

KitMenu::KitMenu() {
  Expose("GiveAllWeaponsAndAmmo", &KitMenu::GiveAllWeaponsAndAmmo);
  Expose("SetGameType", &KitMenu::SetGameType);
}

void KitMenu::Start() { ShowGroup(PlayerPrefs::GetInt(kGameTypeKey)); }

void KitMenu::GiveAllWeaponsAndAmmo() {
  GameObject* player = Engine::Current().FindWithTag("Player");
  if (!player) return;
  if (auto* holder = player->GetComponentInChildren<WeaponHolder>(true)) holder->GiveAllWeaponsAndAmmo();
}

void KitMenu::SetGameType(int type) {
  PlayerPrefs::SetInt(kGameTypeKey, type);
  ShowGroup(type);
}

void KitMenu::ShowGroup(int type) {
  // A type with no group of its own leaves the enemies as they are rather than clearing the
  // level of them.
  if (type < 0 || type >= static_cast<int>(enemyGroups.size())) return;
  for (std::size_t i = 0; i < enemyGroups.size(); ++i)
    if (enemyGroups[i]) enemyGroups[i]->SetActive(static_cast<int>(i) == type);
}
