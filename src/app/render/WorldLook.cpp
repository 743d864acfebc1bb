#include "app/render/WorldLook.h"

#include <algorithm>
#include <cmath>

namespace WorldLook {

float FogShare(float density, float distance) {
  const float past = std::max(0.f, distance - kClearReach);
  return kMostFog * (1.f - std::exp(-std::max(0.f, density) * past));
}

Grade GradeFor(std::string_view skyName) {
  // The desert warms and gains bite; the snow cools and is pulled apart, as it is nearly one
  // colour; the port leans teal in the shadows and warm in the light, its steel and rust apart.
  if (skyName == "SkyDesert") return {1.f, {0.03f, 0.012f, 0.f, 1}, {1.04f, 0.99f, 0.90f, 1}, 1.12f, 1.08f};
  if (skyName == "SkySnow") return {0.8f, {0.f, 0.01f, 0.025f, 1}, {0.86f, 0.88f, 0.91f, 1}, 1.45f, 1.10f};
  if (skyName == "SkyHarbour") return {1.f, {0.f, 0.02f, 0.035f, 1}, {1.04f, 1.f, 0.95f, 1}, 1.12f, 1.08f};
  return {};
}

Color Graded(const Grade& g, Color c) {
  const auto one = [&g](float v, float lift, float gain, float contrast) {
    v *= g.exposure;
    v = v * gain + lift * (1.f - v);
    return (v - 0.5f) * contrast + 0.5f;
  };
  Color out{one(c.r, g.lift.r, g.gain.r, g.contrast), one(c.g, g.lift.g, g.gain.g, g.contrast),
            one(c.b, g.lift.b, g.gain.b, g.contrast), c.a};
  const float grey = 0.2126f * out.r + 0.7152f * out.g + 0.0722f * out.b;
  out.r = std::clamp(grey + (out.r - grey) * g.saturation, 0.f, 1.f);
  out.g = std::clamp(grey + (out.g - grey) * g.saturation, 0.f, 1.f);
  out.b = std::clamp(grey + (out.b - grey) * g.saturation, 0.f, 1.f);
  return out;
}

}  // namespace WorldLook
