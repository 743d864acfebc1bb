#include "app/window/HudPainter.h"

#include <imgui.h>

#include <algorithm>

namespace {

bool Continues(const HudLine& before, const HudLine& next) {
  return next.from == before.to && next.thickness == before.thickness &&
         next.color.r == before.color.r && next.color.g == before.color.g &&
         next.color.b == before.color.b && next.color.a == before.color.a;
}

ImU32 ToU32(const Color& c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

// Four bands that run from red at the screen's edge to nothing a fifth of the way in.
void PaintVignette(ImDrawList& dl, float strength, float width, float height) {
  if (strength <= 0) return;
  const ImU32 red = ToU32({0.75f, 0.02f, 0.02f, 0.8f * strength});
  const ImU32 none = ToU32({0.75f, 0.02f, 0.02f, 0});
  const float band = 0.22f * std::min(width, height);
  dl.AddRectFilledMultiColor({0, 0}, {width, band}, red, red, none, none);
  dl.AddRectFilledMultiColor({0, height - band}, {width, height}, none, none, red, red);
  dl.AddRectFilledMultiColor({0, 0}, {band, height}, red, none, none, red);
  dl.AddRectFilledMultiColor({width - band, 0}, {width, height}, none, red, red, none);
}

}  // namespace

void PaintHudMarks(ImDrawList& dl, const HudMarks& marks, float width, float height) {
  // A flat grey wash over the world: the colour drains from the view of the dead.
  if (marks.grey() > 0) dl.AddRectFilled({0, 0}, {width, height}, ToU32({0.30f, 0.30f, 0.31f, 0.72f * marks.grey()}));
  PaintVignette(dl, marks.vignette(), width, height);
  for (const HudDisc& d : marks.discs()) dl.AddCircleFilled({d.centre.x, d.centre.y}, d.radius, ToU32(d.color), 32);
  for (const HudTriangle& t : marks.triangles())
    dl.AddTriangleFilled({t.a.x, t.a.y}, {t.b.x, t.b.y}, {t.c.x, t.c.y}, ToU32(t.color));
  PaintHudMarks(dl, marks.lines());
}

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
