#pragma once

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A coloured rectangle, optionally a named picture, optionally drawn only up to a fill fraction
// (the loading bars and the loading circle).
class Image : public Component {
 public:
  Color color = Color::white();
  std::string sprite;  // picture name; empty draws the plain colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;

  float fillAmount() const { return fillAmount_; }
  // Held within 0 to 1, as the widget itself does.
  void SetFillAmount(float value) { fillAmount_ = std::clamp(value, 0.f, 1.f); }

 private:
  float fillAmount_ = 1.f;
};
