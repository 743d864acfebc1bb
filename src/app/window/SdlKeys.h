#pragma once

#include <SDL_scancode.h>

#include "engine/core/Input.h"

// The engine's key for an SDL key position (positions, so WASD stays under the left hand on any
// layout). KeyCode::None for keys the game does not use.
KeyCode KeyFromScancode(SDL_Scancode code);
