#pragma once

#include <vector>

#include "app/render/HudMarks.h"

struct ShotBullet;

// The head-up marks' facts from the loaded scene: the player that the main camera belongs to,
// the weapon in their hand and its cone now, the zoom, their latest hit, their hit points, what
// their latest shot struck, whether an enemy is under the crosshair, and what the mission's
// objective points to. Nothing shows without such a player, in a frozen game (a pause, a dialog,
// the briefing) or with the weapon panel open; no crosshair once the player is dead or looks
// through a scope.
HudFacts ReadHudFacts();

// The mark a shot's bullets earn: a kill beats a hit, and a head among the struck bullets
// makes it a head shot.
HitMark HitMarkOf(const std::vector<ShotBullet>& bullets);

// A zoom this narrow is a telescopic sight, not iron sights: the crosshair steps aside for it.
inline constexpr float kScopeFieldOfView = 25.f;
