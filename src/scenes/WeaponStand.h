#pragma once

#include <string_view>

#include "engine/core/Math.h"

class Scene;
class WeaponSlection;
struct ShopCatalog;

// The shop's 3D half: a camera, a dim showroom and a turning stand behind the weapon panel,
// holding one model per weapon of the catalogue, named by its shop key. They are the shop's
// `Weapons`, so showing a weapon shows its model and Select clears the stand.
void BuildWeaponStand(Scene& scene, WeaponSlection& shop, const ShopCatalog& catalog);

// How much larger than life a weapon stands on display. A weapon's model is built at its true
// size (a size of one shows it as it is), so it is scaled evenly: a pistol a good deal more than a
// rifle, so each fills the panel much alike and the longest guns still fit it.
float DisplayScale(std::string_view key);

// The top of the disc under the stand, below the middle of the turning weapon. The models are
// centred on their bounds and the deepest on display (the pistols, scaled up) reach about 0.19
// below it: the disc sits just under that, so no gun hangs in the air above it.
inline constexpr float kPlinthTop = -0.21f;

// A locked weapon's tint on the stand: dark, its shape still plain.
inline constexpr Color kLockedGun{0.28f, 0.28f, 0.3f, 1};

// Where on the canvas the stand shows, in design pixels: the middle of the shop's weapon panel.
inline constexpr Vector2 kStandOnCanvas{700, 400};
