#pragma once

#include <vector>

#include "app/render/HudMarks.h"

struct ImDrawList;

// Strokes the head-up marks, laid out by app/render/HudMarks, with ImGui's draw list.
void PaintHudMarks(ImDrawList& dl, const std::vector<HudLine>& lines);
