#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/ProcessStart.h"

// A sky as the renderer draws it: a gradient from the horizon up to the zenith.
struct SkyMaterial {
  std::string name;
  Color top{0.35f, 0.55f, 0.85f, 1};
  Color horizon{0.80f, 0.85f, 0.90f, 1};
  friend bool operator==(const SkyMaterial&, const SkyMaterial&) = default;
};

// The active scene's sky and fog. A scene builder sets them for its scene; components may change
// them while the scene runs. Global, like the engine's time, and reset only at a fresh launch.
struct RenderSettings {
  static inline SkyMaterial skybox;
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
  static inline float fogDensity = 0.01f;  // exponential fog, per metre

  static void ResetForProcessStart() {
    skybox = SkyMaterial{};
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogDensity = 0.01f;
  }
};

inline const ProcessStart::Registrar kRenderSettingsStart{
    ProcessStart::Ring::Engine, "RenderSettings", &RenderSettings::ResetForProcessStart};

// Reads "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out). Answers false and leaves `out` alone
// for anything else, so a bad colour keeps whatever was there.
bool TryParseHtmlString(std::string_view text, Color& out);
// "#RRGGBB" of a colour, its alpha left out.
std::string HtmlString(Color color);
