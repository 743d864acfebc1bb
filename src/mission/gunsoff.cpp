#include "mission/gunsoff.h"

#include "game/Show.h"

void gunsoff::OnEnable() { Show(toenable, false); }
