#pragma once

#include "engine/core/Component.h"

// A horizontal scroll view: its object is the viewport, which cuts off what lies outside it;
// `content` slides along it as the scrollbar's value goes from 0 to 1. `padding` is empty room
// before the first and after the last part of the content, so a strip can bring its end items to
// the middle of the view.
class ScrollRect : public Component {
 public:
  GameObject* content = nullptr;
  GameObject* horizontalScrollbar = nullptr;  // carries the Scrollbar
  float padding = 0;
  float wheelStep = 0.1f;  // bar value per wheel step

  // How far the content travels over the bar's whole range, in canvas pixels; 0 when it fits.
  float ScrollRange() const;
  void LateUpdate() override;
  // Places the content for the bar's current value at once.
  void Apply();
};
