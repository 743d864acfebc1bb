/*
 * Plain data for a caption: its string, size, colour, weight and alignment, with no measuring or
 * drawing here.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
 public:
  std::string text;
  int fontSize = 36;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
};
