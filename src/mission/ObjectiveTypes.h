#pragma once

#include <cstdint>
#include <vector>

class GameObject;

// What an objective asks of the player. Only Kill counts anything by itself; the other two are
// completed by a scene event (a zone walked into) calling ObjectiveHandler::Progressed.
enum class ObjectiveTypes : std::int32_t { Secure = 0, Kill = 1, Rescue = 2 };

// One scene object that belongs to an objective: shown when the objective begins, hidden when
// the mission moves past it if DisableOnNext is set. For a Kill objective, one per enemy.
struct AssociatedObject {
  bool DisableOnNext = false;
  GameObject* AObject = nullptr;
};

struct Objective {
  ObjectiveTypes type = ObjectiveTypes::Kill;
  std::vector<AssociatedObject> AsociatedObjects;
};

// The objectives of one level, in mission order.
struct Level {
  std::vector<Objective> All;
};
