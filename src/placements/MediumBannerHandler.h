#pragma once

#include "engine/core/Component.h"

// The medium banner at the bottom left for as long as its panel is open.
class MediumBannerHandler : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
