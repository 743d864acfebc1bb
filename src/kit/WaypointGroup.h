#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A patrol route: points walked in order, round and round. Points are the positions of the
// object's children when it has any, else the list below.
class WaypointGroup : public Component {
 public:
  std::vector<Vector3> wayPoints;
  std::size_t Count() const;
  Vector3 Point(std::size_t i) const;  // wraps around
};
