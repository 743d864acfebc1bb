#include "mission/ondisable.h"

#include "engine/core/FieldTable.h"
#include "game/Show.h"

// Also runs as the scene goes; the objects going with it cannot be switched on then, so that
// does nothing.
void ondisable::OnDisable() {
  for (GameObject* g : toenable) Show(g, true);
}

const FieldTable& ondisable::Fields() {
  using C = ondisable;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("toenable", &C::toenable);
  return table;
}
