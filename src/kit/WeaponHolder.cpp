#include "kit/WeaponHolder.h"
Weapon* WeaponHolder::WeaponAt(int) const { return nullptr; }
void WeaponHolder::SelectWeaponNumber(int) {}
void WeaponHolder::DropWeaponNumber(int) {}
void WeaponHolder::UpdateTotalWeapons() {}
void WeaponHolder::GiveAllWeaponsAndAmmo() {}
