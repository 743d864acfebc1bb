/*
 * Children take precedence over the list; with neither, Point gives the object's own position.
 */
#include "kit/WaypointGroup.h"

std::size_t WaypointGroup::Count() const {
  const std::size_t children = gameObject().children().size();
  return children > 0 ? children : wayPoints.size();
}

Vector3 WaypointGroup::Point(std::size_t i) const {
  const std::size_t n = Count();
  if (n == 0) return transform().position();
  // With 3 points, index 4 wraps to 1.
  i %= n;
  const auto& children = gameObject().children();
  return children.empty() ? wayPoints[i] : children[i]->transform().position();
}
