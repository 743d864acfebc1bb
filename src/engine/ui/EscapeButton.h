#pragma once

#include "engine/core/Component.h"

// Marks the button the back key presses while it is shown (the Android back button, Esc on a
// desktop). Where several are shown, the one drawn on top wins, and only when a player could
// reach it: under a cover the key does nothing.
class EscapeButton : public Component {};
