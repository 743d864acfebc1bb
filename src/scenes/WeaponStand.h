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

// How big a weapon stands on display (x across, y up, z muzzle-forward, metres): its family's
// proportions, the longer guns longer.
Vector3 DisplaySize(std::string_view key);

// Where on the canvas the stand shows, in design pixels: the middle of the shop's weapon panel.
inline constexpr Vector2 kStandOnCanvas{700, 400};
