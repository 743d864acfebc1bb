#pragma once

#include "engine/core/Component.h"

class KitInput;
class Weapon;
class PlayerMovement;

// Iron sights: aiming narrows the view to the weapon's zoom and steadies the shot; the switch
// offset lowers the weapon while it is being changed.
class AimControl : public Component {
 public:
  float normalFieldOfView = 65;
  float zoomSpeed = 8;       // how fast the view narrows and widens, per second
  bool zoomed = false;       // aiming now
  float switchMove = 0;      // weapon lowered by this much (the inventory sets -0.4 or -1.2, then 0)
  Weapon* weapon = nullptr;  // the weapon in hand, as the inventory hands it over

  void Start() override;
  void Update() override;
  void LeaveZoom() { zoomed = false; }

 private:
  KitInput* input_ = nullptr;
  PlayerMovement* movement_ = nullptr;
};
