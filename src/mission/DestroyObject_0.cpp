/*
 * Schedules its own object's removal at start, then slows one clip by a fixed factor.
 */
#include "mission/DestroyObject_0.h"

#include "engine/core/Animation.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

void DestroyObject_0::Start() {
  anim = GetComponent<Animation>();
  Object::Destroy(&gameObject(), kRemoveAfter);
  // At speed 0.3, the 6 s cover 1.8 s of the clip.
  if (anim)
    if (AnimationState* dying = anim->State("died")) dying->speed = kDyingSpeed;
}

const FieldTable& DestroyObject_0::Fields() {
  using C = DestroyObject_0;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("anim", &C::anim);
  return table;
}
