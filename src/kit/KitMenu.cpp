#include "kit/KitMenu.h"
KitMenu::KitMenu() {}
void KitMenu::Start() {}
void KitMenu::GiveAllWeaponsAndAmmo() {}
void KitMenu::SetGameType(int) {}
