#pragma once

#include "app/render/HudMarks.h"

// The head-up marks' facts from the loaded scene: the player that the main camera belongs to,
// the weapon in their hand and its cone now, the zoom, their latest hit. Nothing shows without
// such a player, in a frozen game (a pause, a dialog, the briefing) or with the weapon panel
// open; no crosshair once the player is dead or looks through a scope.
HudFacts ReadHudFacts();

// A zoom this narrow is a telescopic sight, not iron sights: the crosshair steps aside for it.
inline constexpr float kScopeFieldOfView = 25.f;
