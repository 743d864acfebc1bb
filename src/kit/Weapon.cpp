#include "kit/Weapon.h"
Weapon::Weapon() {}
void Weapon::Awake() {}
void Weapon::Update() {}
void Weapon::OnDisable() {}
void Weapon::InitializeWeapon() {}
void Weapon::CancelWeaponPull() {}
void Weapon::StopReload() {}
void Weapon::Reload() {}
bool Weapon::Fire() { return false; }
float Weapon::DamageAt(float) const { return 0; }
void Weapon::ApplyProfile(const WeaponProfile&) {}
void Weapon::Throw() {}
