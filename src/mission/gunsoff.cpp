/*
 * Turns one linked object off each time this component is enabled.
 */
#include "mission/gunsoff.h"

#include "frontend/Show.h"

void gunsoff::OnEnable() { Show(toenable, false); }
