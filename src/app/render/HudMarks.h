#pragma once

#include <vector>

#include "engine/core/Math.h"

// What a shot that landed earns on screen: a plain hit, a hit on the head, a kill, a kill by the
// head. None when the latest shot met no enemy.
enum class HitMark { None, Hit, Head, Kill, HeadKill };

// One thing of the current objective the display points to (ObjectiveSights in the mission).
struct HudSight {
  bool enemy = true;         // else an objective's zone
  bool onRadar = false;
  bool pointed = false;      // an arrow at the edge, or a mark over it when in view
  Vector2 level;             // from the player, in metres: x to the right, y ahead, on the level
  Vector3 view;              // the point to mark, in the view's frame: x right, y up, z ahead
};

// What the head-up marks over the 3D view are drawn from, read off the kit once a frame
// (ReadHudFacts in HudFacts.h).
struct HudFacts {
  bool crosshair = false;       // in play, alive, a weapon in hand and no scope up
  bool onEnemy = false;         // and the crosshair lies over an enemy
  float spreadDegrees = 0;      // half-angle of the cone the next shot leaves in
  float fieldOfView = 65;       // the view's vertical angle now, in degrees
  bool hit = false;             // in play and hit at least once
  float hitBearingDegrees = 0;  // where the latest hit came from: 0 ahead, 90 right, ±180 behind
  float hitAge = 0;             // seconds of game time since it
  bool alive = false;           // in play and alive: the vignette, the radar and the pointers
  float health = 1;             // hit points left, as a share of the most
  HitMark hitMark = HitMark::None;  // of the latest shot fired
  float hitMarkAge = 0;             // seconds of game time since that shot
  std::vector<HudSight> sights;
  float deathAge = -1;              // seconds since the player died; below 0 while they live
};

// One straight stroke of a mark, in drawable pixels (y down).
struct HudLine {
  Vector2 from, to;
  float thickness = 1;
  Color color = Color::white();
};
struct HudDisc {
  Vector2 centre;
  float radius = 1;
  Color color = Color::white();
};
struct HudTriangle {
  Vector2 a, b, c;
  Color color = Color::white();
};

// The head-up marks in pixels, drawn under the UI's widgets: a crosshair whose four arms stand
// off the centre by where the shot's cone meets the screen (so it opens from the hip, closes
// when aiming and is honest at any zoom), red over an enemy; an arc round the centre on the side
// the latest hit came from, fading out over kHitShowSeconds; a cross at the centre for a shot
// that landed; a red glow at the screen's edges that pulses on a hit and stays at low health; a
// radar at the top, beside the header and below the banner's strip; and arrows at the screen's edge (or
// marks over the thing, when in view) toward what the objective points to. Once the player is
// dead, only the grey and the arc of the blow that killed remain. Sizes follow the
// window's shorter side, as the canvas's do.
class HudMarks {
 public:
  static constexpr float kHitShowSeconds = 1.f;
  // Below this share of hit points the edges stay red.
  static constexpr float kLowHealth = 0.35f;
  static constexpr float kPulseSeconds = 0.6f;
  // The radar's reach in metres; farther things sit on its rim.
  static constexpr float kRadarReach = 50.f;
  // The radar in canvas units (1080 high), at the top beside the header, below the banner's strip.
  static constexpr float kRadarRadius = 110.f, kRadarMargin = 24.f;

  void Update(const HudFacts& facts, float width, float height);
  // Dark outlines first, so the light strokes lie on them.
  const std::vector<HudLine>& lines() const { return lines_; }
  // Filled, drawn under the lines in their order: the radar's face, then its dots.
  const std::vector<HudDisc>& discs() const { return discs_; }
  const std::vector<HudTriangle>& triangles() const { return triangles_; }
  // How red the screen's edges are, 0 to 1.
  float vignette() const { return vignette_; }
  // How far the world is washed to grey, 0 to 1: it comes over the dead player's view.
  float grey() const { return grey_; }
  static constexpr float kGreySeconds = 0.8f;
  // The radar's centre and radius in pixels (for a window of the last Update).
  Vector2 radarCentre() const { return radarCentre_; }
  float radarRadius() const { return radarRadius_; }

  // The edges' red for a player with `health` of their hit points, hit `hitAge` seconds ago
  // (below 0: never).
  static float VignetteFor(float health, float hitAge);

 private:
  void AddCrosshair(const HudFacts& facts, Vector2 centre, float height, float unit);
  void AddHitArc(const HudFacts& facts, Vector2 centre, float unit);
  void AddHitMark(const HudFacts& facts, Vector2 centre, float unit);
  void AddRadar(const HudFacts& facts, float width, float scale);
  void AddPointers(const HudFacts& facts, float width, float height, float scale);

  std::vector<HudLine> lines_;
  std::vector<HudDisc> discs_;
  std::vector<HudTriangle> triangles_;
  float vignette_ = 0;
  float grey_ = 0;
  Vector2 radarCentre_;
  float radarRadius_ = 0;
};
