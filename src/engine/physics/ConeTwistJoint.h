#pragma once

#include "engine/physics/Joint.h"

// A ball joint whose swing away from the axis and twist about it are limited: necks, shoulders,
// hips. Angles in degrees from the neutral pose; the two swings are about the two directions
// across the axis, so the cone may be an ellipse.
class ConeTwistJoint : public Joint {
 public:
  float swingLimit1 = 45;
  float swingLimit2 = 45;
  float twistLimit = 20;
};
