#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/render/Primitive.h"

// What the composed models are made of: the materials they are painted in and one small helper
// per kind of part, so a model reads as a list of parts with their place, size and material.
// Only the model families include this; the rest of the game asks FindModel.

using Model = std::vector<Primitive>;
using ModelTable = std::map<std::string, Model, std::less<>>;

// Colours standing in for materials under the one lit shader: each is what the material looks
// like in daylight.
namespace Material {
inline constexpr Color kGunMetal{0.17f, 0.18f, 0.20f, 1};
inline constexpr Color kSteel{0.44f, 0.45f, 0.47f, 1};
inline constexpr Color kChrome{0.74f, 0.75f, 0.77f, 1};
inline constexpr Color kPolymer{0.08f, 0.08f, 0.09f, 1};
inline constexpr Color kRubber{0.05f, 0.05f, 0.05f, 1};
inline constexpr Color kWood{0.52f, 0.29f, 0.13f, 1};
inline constexpr Color kDarkWood{0.36f, 0.20f, 0.09f, 1};
inline constexpr Color kFlatDarkEarth{0.66f, 0.56f, 0.40f, 1};
inline constexpr Color kOliveDrab{0.31f, 0.33f, 0.19f, 1};
inline constexpr Color kDarkOlive{0.22f, 0.24f, 0.14f, 1};
inline constexpr Color kKhaki{0.55f, 0.50f, 0.36f, 1};
inline constexpr Color kSkin{0.86f, 0.66f, 0.52f, 1};
inline constexpr Color kLeather{0.28f, 0.19f, 0.11f, 1};
inline constexpr Color kGlass{0.10f, 0.17f, 0.25f, 1};
inline constexpr Color kBrass{0.80f, 0.62f, 0.25f, 1};
inline constexpr Color kShellRed{0.62f, 0.12f, 0.10f, 1};
// Shades for the parts of scenery that take the piece's own colour, which the renderer multiplies
// them by: the piece's colour itself, a little lighter-worn, in shadow, and dark.
inline constexpr Color kPaint{1, 1, 1, 1};
inline constexpr Color kPaintWorn{0.9f, 0.9f, 0.9f, 1};
inline constexpr Color kPaintShade{0.78f, 0.78f, 0.78f, 1};
inline constexpr Color kPaintDark{0.6f, 0.6f, 0.6f, 1};
inline constexpr Color kPlank{0.58f, 0.43f, 0.25f, 1};
inline constexpr Color kBanknote{0.42f, 0.62f, 0.38f, 1};
inline constexpr Color kPaperBand{0.90f, 0.86f, 0.74f, 1};
inline constexpr Color kCanopy{0.90f, 0.38f, 0.12f, 1};
inline constexpr Color kCord{0.85f, 0.83f, 0.78f, 1};
}  // namespace Material

// Every part: its centre `at` and full extents `size` in the model's own space, turned by `turn`
// (Euler degrees: x tips +z down, y swings +z to the right, z rolls +x up).
Primitive Block(Vector3 at, Vector3 size, Color color, Vector3 turn = {});
// A cylinder lying along z (barrels, tubes, scopes): `length` along z, `diameter` across.
Primitive Rod(Vector3 at, float length, float diameter, Color color, Vector3 turn = {});
// A cylinder standing along y (drums, posts, rings seen from above).
Primitive Post(Vector3 at, Vector3 size, Color color, Vector3 turn = {});
Primitive Ball(Vector3 at, Vector3 size, Color color);

// A curved part (a rifle magazine) as `count` blocks of `size`, each hanging from near the
// bottom of the one before and bent `stepDegrees` further about x than it (negative bends
// the lower end forward), the first hanging from `top` at `startDegrees`.
void AddCurve(Model& model, Vector3 top, Vector3 size, float startDegrees, float stepDegrees, int count, Color color);

// Shifts the model so its bounds are centred on its origin.
void Centre(Model& model);

// The model families, each adding its models by name.
void AddWeaponModels(ModelTable& table);
void AddPropModels(ModelTable& table);
void AddSoldierModels(ModelTable& table);
