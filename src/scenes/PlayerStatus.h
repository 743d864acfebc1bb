#pragma once

#include <string>

#include "engine/core/Component.h"

class GameObject;
class Image;
class PlayerBody;
class Text;
class Weapon;

// The player's own state at the bottom of the screen: a health bar from the body's hit points,
// the clip and the reserve of the weapon in hand at the bottom right (below the fire button on a
// touch screen), and a "+200" that rises from the middle when cash is picked up. It all goes when
// the player dies, so the death is seen, not read.
class PlayerStatus : public Component {
 public:
  Image* healthFill = nullptr;
  Text* healthText = nullptr;
  Text* ammoText = nullptr;
  Text* cashPopup = nullptr;
  GameObject* shown = nullptr;  // the bar and the count: off once the player is dead

  static constexpr float kCashPopupSeconds = 1.2f;
  static constexpr float kCashPopupRise = 90;  // canvas units over its life

  void Update() override;

  // "clip / reserve" of the weapon in hand; nothing for empty hands or a grenade.
  static std::string AmmoText(const Weapon* weapon);
  // The bar's colour runs from green, full, through amber to red at the end.
  static Color HealthColor(float share);

 private:
  PlayerBody* body_ = nullptr;
  int cashSeen_ = 0;
  double cashAt_ = -1;
  float popupY_ = 0;
};

// Builds it on the touch-controls root, which the pause and the result dialogs hide.
void BuildPlayerStatus(GameObject* root);
