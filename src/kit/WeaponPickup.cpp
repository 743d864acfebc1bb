#include "kit/WeaponPickup.h"
void WeaponPickup::OnTriggerEnter(Collider&) {}
void WeaponPickup::Take(GameObject&) {}
