#pragma once

#include "engine/core/Component.h"

// What a grenade leaves where it burst, once the grenade itself is gone: when the blast was and
// how far it reached, for the fire and smoke drawn there. Sits on the "Explosion" object at the
// blast's centre, which goes a little later with the bang.
class GrenadeBlast : public Component {
 public:
  double time = -1;  // Time::time of the blast
  float radius = 0;  // the grenade's damage radius
};
