#include "scenes/MissionEnemies.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/MeshShape.h"
#include "kit/EnemyAI.h"
#include "kit/KitPrefabs.h"
#include "mission/MissionEnemy.h"
#include "scenes/LevelContent.h"

namespace {

// Over the head (its top is at about 1.8 m), wide enough to read at a distance, thin enough not
// to hide the face behind it.
constexpr Vector3 kDisplayAt{0, 2.15f, 0};
constexpr Vector3 kDisplaySize{0.9f, 0.12f, 0.04f};
constexpr Vector3 kBarSize{0.86f, 0.08f, 0.05f};
constexpr Color kDisplayBack{0.08f, 0.08f, 0.08f, 0.8f};
constexpr Color kBarColor{0.86f, 0.16f, 0.12f, 1.f};

void HealthDisplay(GameObject& root, MissionEnemy& extras) {
  GameObject* display = root.AddChild("HealthImage");
  display->transform().localPosition = kDisplayAt;
  auto* back = display->AddComponent<MeshShape>();
  back->size = kDisplaySize;
  back->color = kDisplayBack;
  GameObject* bar = display->AddChild("bar");
  auto* fill = bar->AddComponent<MeshShape>();
  fill->size = kBarSize;
  fill->color = kBarColor;
  extras.HealthImage = display;
  extras.bar = bar;
}

}  // namespace

Prefab MissionEnemyPrefab(const KitSettings& kit, const EnemyData& enemy, std::shared_ptr<const Prefab> cash) {
  Prefab base = EnemyPrefab(kit, enemy.ragdoll, enemy.name);
  auto build = [base = std::move(base.build), enemy, cash = std::move(cash)](GameObject& root) {
    base(root);
    auto* ai = root.GetComponent<EnemyAI>();
    ai->sightRange = enemy.sightRange;
    ai->accuracyNear *= enemy.accuracy;
    ai->accuracyFar *= enemy.accuracy;
    auto* extras = root.AddComponent<MissionEnemy>();
    // Only a counted kill drops cash, and only a ragdoll's death is counted.
    if (enemy.ragdoll) extras->cash = cash;
    HealthDisplay(root, *extras);
  };
  return Prefab{enemy.name, std::move(build)};
}
