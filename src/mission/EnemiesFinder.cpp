/*
 * Keeps a list of enemies and picks one that the player is facing. AddEnemy and RemoveThisEnemy
 * maintain the list, and FindTargetEnemy tests it against the view transform stored by Start.
 * Instance looks the finder up on demand and caches it until that finder is destroyed.
 */
#include "mission/EnemiesFinder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "kit/LookControl.h"

EnemiesFinder::EnemiesFinder() {
  Expose("Restart", &EnemiesFinder::Restart);
  // Offered to scene events like the rest; called by name it answers nothing, as on the phone.
  AddOperation("FindTargetEnemy", OperationArgKind::None, [this](const OperationArg&) { FindTargetEnemy(); });
}

EnemiesFinder::~EnemiesFinder() {
  // Destroying another finder must not clear the cached one.
  if (_instance == this) _instance = nullptr;
}

EnemiesFinder* EnemiesFinder::Instance() {
  if (!_instance && Engine::CurrentOrNull()) _instance = FindObjectOfType<EnemiesFinder>();
  return _instance;
}

void EnemiesFinder::Start() {
  // With no LookControl found, Player may stay null and FindTargetEnemy then returns nullptr.
  if (auto* look = FindObjectOfType<LookControl>()) Player = &look->transform();
}

void EnemiesFinder::AddEnemy(GameObject* enemy) {
  if (enemy) Enemies.emplace_back(enemy);
}

void EnemiesFinder::RemoveThisEnemy(GameObject* enemy) {
  // Removes the first match only; an enemy added twice keeps its second entry.
  const auto it = std::find_if(Enemies.begin(), Enemies.end(), [&](const Ref<GameObject>& e) { return e.get() == enemy; });
  if (it != Enemies.end()) Enemies.erase(it);
}

GameObject* EnemiesFinder::FindTargetEnemy() const {
  if (!Player) return nullptr;
  const Vector3 eye = Player->position();
  const Vector3 forward = Player->forward();
  for (const Ref<GameObject>& entry : Enemies) {
    GameObject* enemy = entry.get();
    if (!enemy) continue;
    const Vector3 feet = enemy->transform().position();
    if (Vector3::Distance(eye, feet) > kSightReach) continue;
    const Vector3 toChest = (feet + Vector3{0, kAimHeight, 0} - eye).normalized();
    // Both vectors have unit length, so the dot product is the cosine of the angle between them: 1
    // is dead ahead. The first match in list order wins, even if a later one is nearer.
    if (Vector3::Dot(toChest, forward) > kSightCosine) return enemy;
  }
  return nullptr;
}

void EnemiesFinder::Restart() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex); }

const FieldTable& EnemiesFinder::Fields() {
  using C = EnemiesFinder;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Static("_instance", &C::_instance)
      .Field("Player", &C::Player)
      .Field("Enemies", &C::Enemies);
  return table;
}
