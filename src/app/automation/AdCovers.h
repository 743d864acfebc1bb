#pragma once

#include <vector>

#include "engine/ui/UiLayout.h"
#include "sdk/ads/SandboxTypes.h"

// What the ad network has on screen, as widgets over the game's own: a shown full-screen ad over
// the whole canvas, each visible banner over its rectangle. Added to the laid-out widgets before
// a console press is checked, they make it land where a player's would, on the ad, so
// "'NextButton' is covered by 'full-screen ad'".
void AddAdCovers(std::vector<UiItem>& items, const ads::OnScreen& screen);
