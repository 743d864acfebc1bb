/*
 * Keeps an enemy in the EnemiesFinder registry while it is enabled and alive, shows its hit points
 * on a bar and leaves cash behind.
 */
#include "mission/MissionEnemy.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "game/Show.h"
#include "mission/EnemiesFinder.h"

MissionEnemy::MissionEnemy() { Expose("cash1", &MissionEnemy::cash1); }

void MissionEnemy::OnEnable() {
  if (EnemiesFinder* finder = EnemiesFinder::Instance()) finder->AddEnemy(&gameObject());
}

void MissionEnemy::OnDisable() {
  if (EnemiesFinder* finder = EnemiesFinder::Instance()) finder->RemoveThisEnemy(&gameObject());
}

void MissionEnemy::ShowHitPoints(float hitPoints) {
  // 100 hit points give 100 / 200 = 0.5, half the bar's length.
  if (bar) bar->transform().localScale = {hitPoints / kFullBar, 1, 1};
}

void MissionEnemy::ShowDead() {
  if (bar) bar->transform().localScale = {0, 1, 1};
  Show(HealthImage, false);
  // Done at death without waiting for OnDisable, so a body still lying in the scene is no longer
  // found as a target. OnDisable asks for the same removal again later.
  if (EnemiesFinder* finder = EnemiesFinder::Instance()) finder->RemoveThisEnemy(&gameObject());
}

void MissionEnemy::cash1() {
  if (cash) Object::Instantiate(*cash, transform().position(), transform().rotation());
}

const FieldTable& MissionEnemy::Fields() {
  using C = MissionEnemy;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("bar", &C::bar)
      .Field("HealthImage", &C::HealthImage)
      .Field("cash", &C::cash);
  return table;
}
