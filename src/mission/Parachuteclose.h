#pragma once

#include "engine/core/Component.h"

class Collider;

class FieldTable;

// The parachute drop that opens two levels: a helicopter crosses the level with the message up,
// the player jumps (Parashot), glides down under the canopy, and this puts the player back on
// the ground at `playerPos` when the glide reaches its end ("close").
class Parachuteclose : public Component {
 public:
  // What tools read by name, "Parachuteclose.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  ~Parachuteclose() override;

  GameObject* Helicopter = nullptr;
  GameObject* player = nullptr;
  GameObject* playerFall = nullptr;  // the falling player with the canopy
  GameObject* playerPos = nullptr;   // where the player stands after landing
  GameObject* Message = nullptr;
  static inline Parachuteclose* instance = nullptr;

  // The levels that start with the drop: mode 1 level index 4 and mode 4 level index 12.
  static bool DropOpens(int mode, int levelIndex) {
    return (mode == 1 && levelIndex == 4) || (mode == 4 && levelIndex == 12);
  }

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};
