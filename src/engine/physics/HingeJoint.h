#pragma once

#include "engine/physics/Joint.h"

// Turns about the axis only, between two limits in degrees from the neutral pose: elbows, knees,
// doors.
class HingeJoint : public Joint {
 public:
  bool useLimits = true;
  float lowLimit = -90;
  float highLimit = 90;
};
