/*
 * Switches one linked object off on each enabling; nothing here switches it on again.
 */
#include "mission/gunsoff.h"

#include "engine/core/FieldTable.h"
#include "game/Show.h"

void gunsoff::OnEnable() { Show(toenable, false); }

const FieldTable& gunsoff::Fields() {
  using C = gunsoff;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("toenable", &C::toenable);
  return table;
}
