#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Transform;

class FieldTable;

// The live enemies in registration order, and which of them the player is looking at.
class EnemiesFinder : public Component {
 public:
  // What tools read by name, "EnemiesFinder.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  EnemiesFinder();
  ~EnemiesFinder() override;

  static inline EnemiesFinder* _instance = nullptr;
  // The registry; the first one in the scene when none has stored itself yet.
  static EnemiesFinder* Instance();

  Transform* Player = nullptr;          // the first-person look, taken on the first frame
  std::vector<Ref<GameObject>> Enemies; // an enemy that is gone reads as empty and is skipped

  // Within this reach and this close to the view's centre (about 8.1 degrees), an enemy is the
  // one in the player's line of sight.
  static constexpr float kSightReach = 20;
  static constexpr float kSightCosine = 0.99f;
  static constexpr float kAimHeight = 1.5f;  // above the feet: the chest

  void Start() override;

  void AddEnemy(GameObject* enemy);
  void RemoveThisEnemy(GameObject* enemy);
  // The earliest registered enemy in the line of sight (not the nearest), or nullptr.
  GameObject* FindTargetEnemy() const;
  void Restart();
};
