#pragma once

#include <vector>

#include "app/render/HudMarks.h"

struct ImDrawList;

// Paints the head-up marks, laid out by app/render/HudMarks, with ImGui's draw list: the edges'
// red glow first, then the filled discs and pointers, then the strokes.
void PaintHudMarks(ImDrawList& dl, const HudMarks& marks, float width, float height);
// The strokes alone.
void PaintHudMarks(ImDrawList& dl, const std::vector<HudLine>& lines);
