#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

// "#RRGGBB", as content and the set-up rows write colours; nullopt for anything else (no alpha,
// no short form, so a typo is not read as some other colour). Alpha is always 1.
std::optional<Color> ParseHexColor(std::string_view text);
