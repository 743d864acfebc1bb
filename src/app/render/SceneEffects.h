#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/render/Primitive.h"

// The short-lived things a fight shows that are no scene object: muzzle flashes, tracers of the
// player's and the enemies' fire, impacts, explosions with their flash and smoke. Watches the
// loaded scene once a frame and ages what it shows by real time.
//
// What it watches is the kit's record of the latest of each: a weapon's `latestShot`, an
// enemy's `lastShot`, the `GrenadeBlast` a grenade leaves. A record is new when its moment
// (game time) lies after the previous look, so looking once per game frame sees every shot
// (no weapon fires twice in a frame) and a frozen game shows nothing new. From then on each
// effect lives a fixed span of real time, so a flash fades at the same pace in slow motion and
// behind a pause panel, and nothing is drawn from a random stream: a replay shows the same.
// At most kMostEffects live at once; a fight that would show more drops the oldest first.
class SceneEffects {
 public:
  static constexpr std::size_t kMostEffects = 512;

  void Update(double realDt);
  // Forgets everything shown. A new scene coming in does the same by itself: what the old one
  // showed is not in the new world.
  void Clear();
  // What shows now, in world space.
  const std::vector<Primitive>& primitives() const { return primitives_; }

  // A muzzle flash is drawn for this many frames, full on the shot's frame and half on the next,
  // whatever the frame rate: a flash that lingers reads as a glowing ball, not a shot.
  static constexpr int kFlashFrames = 2;
  // The light the newest live flash throws on what is near it; strength 0 with none.
  struct FlashLight {
    Vector3 at = Vector3::zero();
    float strength = 0;  // 1 on the shot's frame
  };
  FlashLight light() const { return light_; }

 private:
  enum class Kind : std::uint8_t { MuzzleFlash, Tracer, Spark, Dust, Blood, Fireball, Smoke, SparkFlying };
  struct Effect {
    Kind kind = Kind::Spark;
    Vector3 at = Vector3::zero();         // where it begins
    Vector3 direction = Vector3::zero();  // a flash's and a tracer's way, unit length
    float length = 0;                     // a tracer's, from `at` to where its bullet stopped
    float scale = 1;                      // the look's sizes times this
    float life = 0;                       // real seconds; a flash's in frames
    double age = 0;  // real seconds since it began; below 0 while it waits to begin
    bool star = false;  // a flash seen from outside: a star facing the eye, not just a glow
    float twist = 0;  // a flash's star turned about its middle, radians: no two shots alike
  };

  void Age(double realDt);
  void Watch();
  enum class Struck : std::uint8_t { Nothing, Surface, Enemy };
  // A bullet's tracer from the muzzle to `end`, where it stopped, and what it struck there.
  void AddShot(Vector3 muzzle, Vector3 end, Vector3 direction, Struck struck, float tracerScale);
  void AddFlash(Vector3 muzzle, Vector3 direction, float scale, bool star);
  void AddBlast(Vector3 centre, float radius);
  void Add(Kind kind, Vector3 at, float scale = 1, double delay = 0);
  void Build();
  void BuildOne(const Effect& e);

  std::vector<Effect> effects_;  // in the order they were added, the oldest first
  std::vector<Primitive> primitives_;
  FlashLight light_;
  Vector3 eye_ = Vector3::zero();  // the camera's, at the last look: stars face it
  std::uint32_t flashes_ = 0;      // flashes so far, for each one's twist
  bool looked_ = false;
  double lookedAt_ = 0;     // Time::time at the last look
  double levelTimeAt_ = 0;  // Time::timeSinceLevelLoad then: it starts again with each scene
};
