#pragma once

#include <vector>

#include "engine/core/Math.h"

// What the head-up marks over the 3D view are drawn from, read off the kit once a frame
// (ReadHudFacts in HudFacts.h).
struct HudFacts {
  bool crosshair = false;       // in play, alive, a weapon in hand and no scope up
  float spreadDegrees = 0;      // half-angle of the cone the next shot leaves in
  float fieldOfView = 65;       // the view's vertical angle now, in degrees
  bool hit = false;             // in play and hit at least once
  float hitBearingDegrees = 0;  // where the latest hit came from: 0 ahead, 90 right, ±180 behind
  float hitAge = 0;             // seconds of game time since it
};

// One straight stroke of a mark, in drawable pixels (y down).
struct HudLine {
  Vector2 from, to;
  float thickness = 1;
  Color color = Color::white();
};

// The head-up marks in pixels, drawn under the UI's widgets: a crosshair whose four arms stand
// off the centre by where the shot's cone meets the screen (so it opens from the hip, closes
// when aiming and is honest at any zoom), and an arc round the centre on the side the latest
// hit came from, fading out over kHitShowSeconds. Sizes follow the window's shorter side, as the
// canvas's do.
class HudMarks {
 public:
  static constexpr float kHitShowSeconds = 1.f;

  void Update(const HudFacts& facts, float width, float height);
  // Dark outlines first, so the light strokes lie on them.
  const std::vector<HudLine>& lines() const { return lines_; }

 private:
  void AddCrosshair(const HudFacts& facts, Vector2 centre, float height, float unit);
  void AddHitArc(const HudFacts& facts, Vector2 centre, float unit);

  std::vector<HudLine> lines_;
};
