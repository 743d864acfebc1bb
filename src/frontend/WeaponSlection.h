#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "frontend/ShopCatalog.h"

class Scrollbar;
class Text;

class FieldTable;

// The weapon shop: one weapon on show at a time, browsed with next/previous or a thumbnail,
// bought with the player's cash and chosen for the coming mission. The four object lists and
// `catalog.weapons` share one index, the shop index.
class WeaponSlection : public Component {
 public:
  // What tools read by name, "WeaponSlection.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  WeaponSlection();

  std::vector<GameObject*> Weapons;      // 3D models
  std::vector<GameObject*> specs;        // spec panels
  std::vector<GameObject*> selector;     // thumbnail markers
  std::vector<GameObject*> gunsButtons;  // thumbnails, each with a TweenScale
  GameObject* SelectButton = nullptr;
  GameObject* BuyButton = nullptr;
  GameObject* WeaponPriceImage = nullptr;  // price tag
  GameObject* WeaponLock = nullptr;
  Text* WeaponPrice = nullptr;
  Text* Message = nullptr;
  std::shared_ptr<AudioClip> buttonSound;
  int index = 0;
  int wprice = 0;
  GameObject* Loading = nullptr;
  Scrollbar* scrollerguns = nullptr;
  bool once = false;  // a purchase was tried: refresh the owned look on the next frame
  ShopCatalog catalog;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void nextOrprevious(int ButtonIndex);  // 0 next, 1 previous
  void nextOrprevious_b(int index);      // a thumbnail, with its shop index
  void Buy();
  void Select();
  void Back();
  void Spinner();
  void Allweapons_Off();
  void Allspaces_Off();
  void AllSelectorsOff();
  void AllTweenOff();

 private:
  void ShowWeapon(int i);
  void ShowOwned();
  void MoveStrip(float position, int shown);
  bool IsOwned(int i) const;
  const ShopWeapon* WeaponAt(int i) const;
};
