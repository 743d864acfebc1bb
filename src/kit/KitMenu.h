#pragma once

#include <vector>

#include "engine/core/Component.h"

// The kit's in-game menu: a cheat that hands over every weapon with full ammunition, and the
// game type, which picks the active enemy group and is kept under the kit's own key.
class KitMenu : public Component {
 public:
  KitMenu();
  std::vector<GameObject*> enemyGroups;  // one per game type

  void Start() override;
  void GiveAllWeaponsAndAmmo();
  void SetGameType(int type);

  static constexpr const char* kGameTypeKey = "Game Type";

 private:
  void ShowGroup(int type);  // only the group of `type` stays on
};
