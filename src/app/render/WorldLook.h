#pragma once

#include <string_view>

#include "engine/core/Math.h"

// How the world is finished for the eye once it is lit: the haze, the light that keeps figures
// apart from what stands behind them, and each place's colour grade. The renderer's shaders do
// the same sums per pixel from these numbers; they live here so they can be weighed without a
// window.
namespace WorldLook {

// The haze spares the near ground: it starts past kClearReach, and never hides more than
// kMostFog, so a figure stays a darker shape against the far haze. A level's density is the
// game's; only how the renderer spends it is ours.
inline constexpr float kClearReach = 14;  // metres
inline constexpr float kMostFog = 0.88f;

// The share of the haze's colour in what is seen `distance` metres away, 0–1.
float FogShare(float density, float distance);

// A place's colour grade, worked on display colours: an exposure (the lit colour may be brighter
// than the screen shows; the exposure brings it back before anything is clipped), a lift of the
// darks and a gain of the lights (tints), then contrast round mid grey and saturation round each
// colour's own grey.
struct Grade {
  float exposure = 1;
  Color lift{0, 0, 0, 1};
  Color gain{1, 1, 1, 1};
  float contrast = 1;
  float saturation = 1;
  friend bool operator==(const Grade&, const Grade&) = default;
};

// The grade of the place whose sky is `skyName` (a level's SkyMaterial name); a scene of no
// known place keeps its colours as they are.
Grade GradeFor(std::string_view skyName);
// A display colour (brighter than 1 where the light is) through the grade, clamped to 0–1;
// alpha untouched.
Color Graded(const Grade& grade, Color color);

// The light at a figure's outline: how strong the rim of sky light is where a surface turns
// away from the eye, and the soft fill from the eye's side that lifts a shaded front.
inline constexpr float kRimStrength = 0.55f;
inline constexpr float kFillStrength = 0.16f;

// A muzzle flash lights what is near it for its frames: this bright (linear, over the sun's 1.3)
// at the flash, half at kFlashLightReach.
inline constexpr float kFlashLightStrength = 3.f;
inline constexpr float kFlashLightReach = 2.5f;  // metres

}  // namespace WorldLook
