/*
 * Filters trigger touches by tag and sets an animator flag that nothing here clears again.
 */
#include "mission/CutScene.h"

#include "engine/core/FieldTable.h"
#include "engine/log/Logging.h"
#include "engine/physics/Collider.h"
#include "kit/KitAnimator.h"

void CutScene::OnTriggerEnter(Collider& other) {
  // Logged ahead of the tag check, so other colliders' touches appear too.
  Logging::Log("Jump Trigger");
  if (!other.gameObject().CompareTag("Jump")) return;
  if (Anim) Anim->SetBool("Jump", true);
  Logging::Log("Anim Jump");
}

const FieldTable& CutScene::Fields() {
  using C = CutScene;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("Anim", &C::Anim);
  return table;
}
