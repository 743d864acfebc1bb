#pragma once

#include <vector>

#include "app/render/Primitive.h"

// A model seen from its right side (its +z to the right, up up), as flat shapes: one convex
// polygon per part, in a box `width` wide and `height` high with y down, the model as large as
// fits and centred. The shop's thumbnails draw a weapon's outline from its own model this way, so
// the strip shows the weapon the stand turns.
struct ModelOutline {
  std::vector<std::vector<Vector2>> polygons;
};

ModelOutline SideOutline(const std::vector<Primitive>& parts, float width, float height);
