#pragma once

#include <string_view>

#include "app/render/UiDrawList.h"

struct ImDrawList;

// Draws the UI's named pictures with ImGui's draw list, each fitted into its command's box: a
// weapon's outline (the model's own when it has one), a rank badge's chevrons, a ring or part of
// one, a padlock, a control's symbol. `key` is a gun's weapon key.
void PaintSprite(ImDrawList& dl, const UiCommand& sprite, std::string_view key);
