#pragma once

struct WeaponProfile;

// The four bars of the shop's weapon details, 0 to 100, worked out from the weapon's tuning so
// the shop can never promise what the mission does not deliver. Each bar grows with one number
// of the profile and nothing else, so two weapons rank on a bar as their profiles rank:
// - damage: one pull of the trigger (damage per bullet times pellets); a full bar drops a
//   full-health enemy (200 hit points) with one chest hit;
// - range: the distance the full damage carries, on a square-root scale so a pistol's 25 m and
//   a rifle's 60 m stay apart while a sniper's 200 m fills the bar;
// - fire rate: shots a second; 12 a second fills it;
// - accuracy: the aimed spread cone; a dead-on cone fills it, half a degree halves it.
struct WeaponBars {
  int damage = 0, range = 0, fireRate = 0, accuracy = 0;
};

WeaponBars BarsFor(const WeaponProfile& profile);
