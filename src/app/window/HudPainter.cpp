#include "app/window/HudPainter.h"

#include <imgui.h>

namespace {

bool Continues(const HudLine& before, const HudLine& next) {
  return next.from == before.to && next.thickness == before.thickness &&
         next.color.r == before.color.r && next.color.g == before.color.g &&
         next.color.b == before.color.b && next.color.a == before.color.a;
}

}  // namespace

// Strokes that run on from one another (an arc's pieces) go as one path, so the joins are mitred
// rather than notched.
void PaintHudMarks(ImDrawList& dl, const std::vector<HudLine>& lines) {
  for (std::size_t i = 0; i < lines.size();) {
    const HudLine& first = lines[i];
    dl.PathLineTo({first.from.x, first.from.y});
    std::size_t end = i;
    do {
      dl.PathLineTo({lines[end].to.x, lines[end].to.y});
      ++end;
    } while (end < lines.size() && Continues(lines[end - 1], lines[end]));
    const ImU32 color = ImGui::ColorConvertFloat4ToU32(
        {first.color.r, first.color.g, first.color.b, first.color.a});
    dl.PathStroke(color, 0, first.thickness);
    i = end;
  }
}
