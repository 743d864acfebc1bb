#include "mission/ondisable.h"

#include "game/Show.h"

// Also runs as the scene goes; the objects going with it cannot be switched on then, so that
// does nothing.
void ondisable::OnDisable() {
  for (GameObject* g : toenable) Show(g, true);
}
