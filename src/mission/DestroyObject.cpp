/*
 * Sets one clip's speed at start and schedules the removal of its own object.
 */
#include "mission/DestroyObject.h"

#include "engine/core/Animation.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

void DestroyObject::Start() {
  anim = GetComponent<Animation>();
  // A missing component or clip skips only the speed change; the removal is still scheduled.
  if (anim)
    if (AnimationState* dying = anim->State("deer_died")) dying->speed = animationSpeed;
  Object::Destroy(&gameObject(), kRemoveAfter);
}

const FieldTable& DestroyObject::Fields() {
  using C = DestroyObject;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("anim", &C::anim)
      .Field("animationSpeed", &C::animationSpeed);
  return table;
}
