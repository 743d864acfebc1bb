#include "app/render/SceneEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "kit/EnemyAI.h"
#include "kit/GrenadeBlast.h"
#include "kit/Weapon.h"

namespace {

// How each kind of effect looks over its life: its size across at the start and the end, its
// colour at full strength, how it mixes in and how fast it drifts up.
struct Look {
  float life;  // real seconds; a tracer's depends on its length instead
  float sizeFrom, sizeTo;
  Color color;
  Blend blend;
  float rise;  // metres per second
};

// In the order of SceneEffects::Kind.
constexpr Look kLooks[] = {
    /* MuzzleFlash */ {SceneEffects::kFlashFrames, 0.42f, 0.30f, {1.f, 0.86f, 0.52f, 1.f}, Blend::Additive, 0},
    /* Tracer      */ {0, 0.022f, 0.022f, {1.f, 0.88f, 0.60f, 1.f}, Blend::Additive, 0},
    /* Spark       */ {0.07f, 0.07f, 0.02f, {1.f, 0.85f, 0.50f, 1.f}, Blend::Additive, 0},
    /* Dust        */ {0.40f, 0.06f, 0.24f, {0.62f, 0.58f, 0.52f, 0.50f}, Blend::Alpha, 0.30f},
    /* Blood       */ {0.30f, 0.10f, 0.32f, {0.50f, 0.04f, 0.03f, 0.80f}, Blend::Alpha, 0},
    /* Fireball    */ {0.45f, 1.0f, 4.2f, {1.f, 0.62f, 0.24f, 1.f}, Blend::Additive, 0.6f},
    /* Smoke       */ {2.8f, 1.0f, 3.4f, {0.22f, 0.21f, 0.20f, 0.60f}, Blend::Alpha, 0.9f},
    /* SparkFlying */ {0.12f, 0.012f, 0.012f, {1.f, 0.80f, 0.42f, 1.f}, Blend::Additive, -2.f},
};

// A flash's star: this many spikes through its middle, each this long and thin for its size,
// and the tongue of fire out along the shot. Its core shows a little towards the eye, so the
// gun that fired does not hide it.
constexpr int kStarSpikes = 3;
constexpr float kSpikeLength = 1.5f, kSpikeWidth = 0.09f;
constexpr float kTowardsTheEye = 0.12f;  // metres
// An impact off a hard face throws a few sparks out of it, this fast, and lifts a little dust.
constexpr int kSparksPerImpact = 4;
constexpr float kSparkSpeed = 4.f;      // metres per second
constexpr float kSparkStreak = 0.025f;  // seconds of flight each spark is drawn as
// Impacts this close to the eye are not drawn: a puff there would cover the view.
constexpr float kNoImpactWithin = 1.2f;  // metres

// Bullets are drawn travelling this fast: quick enough to read as a shot, slow enough to be
// seen for a frame or two on their way. Each is a streak this long.
constexpr float kTracerSpeed = 320.f;
constexpr float kTracerLength = 3.f;
// The player's own flash sits half a metre from the eye and their tracers start there: drawn at
// an enemy's size they would fill the view.
constexpr float kPlayersFlash = 0.3f, kPlayersTracer = 0.6f;
constexpr float kShortOfTheEye = 2.f, kCloseToTheEye = 1.5f;  // metres
// An impact shows a little out of the face it struck, so the face does not cut the puff in half.
constexpr float kOffTheFace = 0.06f;
// The kit's grenade reaches this far; a blast of another reach scales its fire and smoke.
constexpr float kUsualBlastRadius = 6.f;
// The smoke a blast leaves: puffs spread over a disc round the centre on the golden angle (so
// they never line up) at three heights, each starting a little after the one before.
constexpr int kSmokePuffs = 7;
constexpr float kGoldenAngle = 2.39996f;  // radians

const Look& LookOf(int kind) {
  return kLooks[kind];
}

Color Faded(const Look& look, float strength) {
  Color c = look.color;
  // Light added on fades by dimming; a see-through puff by thinning.
  if (look.blend == Blend::Additive) {
    c.r *= strength;
    c.g *= strength;
    c.b *= strength;
  }
  c.a *= strength;
  return c;
}

Quaternion Along(Vector3 direction) {
  const Vector3 up = std::abs(direction.y) > 0.999f ? Vector3::forward() : Vector3::up();
  return Quaternion::LookRotation(direction, up);
}

Primitive Shape(MeshShape::Kind kind, Vector3 at, Vector3 size, Color color, Blend blend,
                Quaternion rotation = Quaternion::identity()) {
  Primitive p = MakePrimitive(kind, at, size, color, rotation);
  p.blend = blend;
  p.castsShadow = false;
  return p;
}

}  // namespace

void SceneEffects::Update(double realDt) {
  Age(std::max(0.0, realDt));
  Watch();
  Build();
}

void SceneEffects::Clear() {
  effects_.clear();
  primitives_.clear();
}

void SceneEffects::Age(double realDt) {
  for (Effect& e : effects_) e.age += e.kind == Kind::MuzzleFlash ? 1.0 : realDt;
  std::erase_if(effects_, [](const Effect& e) { return e.age >= e.life; });
}

void SceneEffects::Watch() {
  if (!Engine::CurrentOrNull()) return;
  const double now = Time::time;
  // A first look, or a clock started afresh: only what happened in this frame is new.
  if (!looked_ || now < lookedAt_) lookedAt_ = now - Time::deltaTime;
  if (looked_ && Time::timeSinceLevelLoad < levelTimeAt_) effects_.clear();
  const double since = lookedAt_;
  const auto isNew = [since, now](double t) {
    return t >= 0 && t > since && t <= now + kTimeEpsilon;
  };
  looked_ = true;
  lookedAt_ = now;
  if (const Camera* camera = Camera::main()) eye_ = camera->transform().position();
  levelTimeAt_ = Time::timeSinceLevelLoad;

  // The live components in the order they woke: the same order in every run.
  for (Component* c : Engine::Current().liveComponents()) {
    if (const auto* weapon = dynamic_cast<const Weapon*>(c)) {
      const WeaponShot& shot = weapon->latestShot;
      if (!isNew(shot.time)) continue;
      if (!shot.bullets.empty())
        AddFlash(shot.muzzle, shot.bullets.front().direction, kPlayersFlash, false);
      for (const ShotBullet& b : shot.bullets) {
        const Struck struck = !b.struck       ? Struck::Nothing
                              : b.struckEnemy ? Struck::Enemy
                                              : Struck::Surface;
        AddShot(shot.muzzle, shot.origin + b.direction * b.distance, b.direction, struck,
                kPlayersTracer);
      }
    } else if (const auto* enemy = dynamic_cast<const EnemyAI*>(c)) {
      const EnemyShot& shot = enemy->lastShot;
      if (!isNew(shot.time)) continue;
      AddFlash(shot.origin, shot.direction, 1, true);
      // A bullet that found the player strikes the camera: no puff in the player's face.
      const Struck struck = shot.struck && !shot.hitPlayer ? Struck::Surface : Struck::Nothing;
      // Its streak stops short of the eye, too, and so does one that only flies close past it:
      // a streak running into or past the camera would be drawn as a bar across the screen.
      float reach = shot.distance;
      if (const Camera* camera = Camera::main()) {
        const Vector3 eye = camera->transform().position();
        const float along = Vector3::Dot(eye - shot.origin, shot.direction);
        const Vector3 nearest = shot.origin + shot.direction * along;
        if (along > 0 && along < reach + kShortOfTheEye && Vector3::Distance(nearest, eye) < kCloseToTheEye)
          reach = std::max(0.f, std::min(reach, along - kShortOfTheEye));
      }
      AddShot(shot.origin, shot.origin + shot.direction * reach, shot.direction, struck, 1);
    } else if (const auto* blast = dynamic_cast<const GrenadeBlast*>(c)) {
      if (isNew(blast->time)) AddBlast(blast->transform().position(), blast->radius);
    }
  }
  if (effects_.size() > kMostEffects)
    effects_.erase(effects_.begin(),
                   effects_.begin() + static_cast<std::ptrdiff_t>(effects_.size() - kMostEffects));
}

void SceneEffects::AddFlash(Vector3 muzzle, Vector3 direction, float scale, bool star) {
  Effect e;
  e.kind = Kind::MuzzleFlash;
  e.at = muzzle;
  e.direction = direction;
  e.scale = scale;
  e.life = LookOf(static_cast<int>(Kind::MuzzleFlash)).life;
  e.star = star;
  e.twist = kGoldenAngle * static_cast<float>(flashes_++);
  effects_.push_back(e);
}

// The player's bullets start at the eye, not the muzzle, so the tracer's way and the bullet's
// `direction` differ a little.
void SceneEffects::AddShot(Vector3 muzzle, Vector3 end, Vector3 direction, Struck struck,
                           float tracerScale) {
  const Vector3 way = end - muzzle;
  const float length = way.magnitude();
  if (length > 1e-3f) {
    Effect e;
    e.kind = Kind::Tracer;
    e.at = muzzle;
    e.direction = way / length;
    e.length = length;
    e.scale = tracerScale;
    // It leaves the muzzle whole and lives until its tail has reached the end.
    e.life = length / kTracerSpeed;
    effects_.push_back(e);
  }
  if (struck == Struck::Nothing) return;
  // The impact shows when the tracer's head gets there.
  const double arrives = std::max(0.f, length - kTracerLength) / kTracerSpeed;
  const Vector3 at = end - direction * kOffTheFace;
  if (Vector3::Distance(at, eye_) < kNoImpactWithin) return;
  if (struck == Struck::Enemy) {
    Add(Kind::Blood, at, 1, arrives);
    return;
  }
  Add(Kind::Spark, at, 1, arrives);
  Add(Kind::Dust, at, 1, arrives);
  // The sparks fly back out of the face, fanned on the golden angle round the way back.
  const Quaternion back = Along(-direction);
  const float turn = kGoldenAngle * static_cast<float>(flashes_ + effects_.size());
  for (int i = 0; i < kSparksPerImpact; ++i) {
    const float around = turn + kGoldenAngle * static_cast<float>(i);
    const float out = 0.5f + 0.15f * static_cast<float>(i);
    const Vector3 way = back * Vector3{std::cos(around) * out, std::sin(around) * out, 1.f};
    Add(Kind::SparkFlying, at, 1, arrives);
    effects_.back().direction = way.normalized();
    effects_.back().life -= 0.015f * static_cast<float>(i);
  }
}

void SceneEffects::AddBlast(Vector3 centre, float radius) {
  const float scale = std::max(0.2f, radius / kUsualBlastRadius);
  Add(Kind::Fireball, centre + Vector3{0, 0.3f * scale, 0}, scale);
  for (int i = 0; i < kSmokePuffs; ++i) {
    const float angle = kGoldenAngle * static_cast<float>(i);
    const float out = 0.9f * scale * std::sqrt((static_cast<float>(i) + 0.5f) / kSmokePuffs);
    const float up = (0.2f + 0.3f * static_cast<float>(i % 3)) * scale;
    const Vector3 at = centre + Vector3{std::cos(angle) * out, up, std::sin(angle) * out};
    Add(Kind::Smoke, at, scale, 0.1 + 0.05 * i);
    // Puffs thin out at slightly different moments, so the cloud does not vanish at once.
    effects_.back().life += 0.2f * static_cast<float>(i % 4);
  }
}

void SceneEffects::Add(Kind kind, Vector3 at, float scale, double delay) {
  Effect e;
  e.kind = kind;
  e.at = at;
  e.scale = scale;
  e.life = LookOf(static_cast<int>(kind)).life;
  e.age = -delay;
  effects_.push_back(e);
}

void SceneEffects::Build() {
  primitives_.clear();
  light_ = {};
  for (const Effect& e : effects_) {
    if (e.age < 0) continue;
    BuildOne(e);
    if (e.kind == Kind::MuzzleFlash)
      light_ = {e.at, 1.f - static_cast<float>(e.age) / static_cast<float>(kFlashFrames)};
  }
}

void SceneEffects::BuildOne(const Effect& e) {
  const Look& look = LookOf(static_cast<int>(e.kind));
  const float t = e.life > 0 ? std::clamp(static_cast<float>(e.age / e.life), 0.f, 1.f) : 1.f;
  const float age = static_cast<float>(e.age);
  switch (e.kind) {
    case Kind::MuzzleFlash: {
      // A white-hot core; seen from outside, spikes round it facing the eye and a tongue of fire
      // out along the shot. The second frame is smaller and dimmer.
      const float size = e.scale * Mathf::Lerp(look.sizeFrom, look.sizeTo, t);
      const float strength = 1.f - 0.5f * t;
      Color core = Faded(look, strength);
      core.b = std::min(1.f, core.b + 0.3f * strength);
      const Vector3 toEye = eye_ - e.at;
      const float eyeDistance = toEye.magnitude();
      const Vector3 facing = eyeDistance > 1e-3f ? toEye / eyeDistance : -e.direction;
      const Vector3 middle = e.star ? e.at + facing * std::min(kTowardsTheEye, 0.5f * eyeDistance) : e.at;
      primitives_.push_back(Shape(MeshShape::Kind::Sphere, middle, Vector3::one() * (size * 0.45f),
                                  core, look.blend));
      if (!e.star) return;
      const Color fire = Faded(look, 0.8f * strength);
      const Quaternion face = Along(facing);
      for (int i = 0; i < kStarSpikes; ++i) {
        const float angle = e.twist + Mathf::PI * static_cast<float>(i) / kStarSpikes;
        const Vector3 spike = face * Vector3{std::cos(angle), std::sin(angle), 0};
        const float length = size * kSpikeLength * (i == 0 ? 1.f : 0.75f);
        primitives_.push_back(Shape(MeshShape::Kind::Box, middle,
                                    {size * kSpikeWidth, size * kSpikeWidth, length}, fire,
                                    look.blend, Along(spike)));
      }
      primitives_.push_back(Shape(MeshShape::Kind::Box, e.at + e.direction * (size * 0.5f),
                                  {size * 0.2f, size * 0.2f, size * 0.9f}, fire, look.blend,
                                  Along(e.direction)));
      return;
    }
    case Kind::SparkFlying: {
      // A short streak along its way, falling a little as it flies and dimming.
      const float flown = kSparkSpeed * age;
      const Vector3 at = e.at + e.direction * flown + Vector3::up() * (0.5f * look.rise * age * age);
      const float length = kSparkSpeed * kSparkStreak;
      primitives_.push_back(Shape(MeshShape::Kind::Box, at,
                                  {look.sizeFrom, look.sizeFrom, length}, Faded(look, 1.f - t),
                                  look.blend, Along(e.direction)));
      return;
    }
    case Kind::Tracer: {
      const float tail = std::min(age * kTracerSpeed, e.length);
      const float head = std::min(tail + kTracerLength, e.length);
      if (head - tail < 1e-3f) return;
      const float width = look.sizeFrom * e.scale;
      primitives_.push_back(Shape(MeshShape::Kind::Box, e.at + e.direction * ((head + tail) / 2),
                                  {width, width, head - tail}, look.color, look.blend,
                                  Along(e.direction)));
      return;
    }
    case Kind::Fireball: {
      // Swells fast and burns out faster than it grows.
      const float grown = 1.f - (1.f - t) * (1.f - t);
      const float size = e.scale * Mathf::Lerp(look.sizeFrom, look.sizeTo, grown);
      const float strength = (1.f - t) * (1.f - t);
      primitives_.push_back(Shape(MeshShape::Kind::Sphere, e.at + Vector3::up() * (look.rise * age),
                                  Vector3::one() * size, Faded(look, strength), look.blend));
      return;
    }
    case Kind::Spark:
    case Kind::Dust:
    case Kind::Blood:
    case Kind::Smoke: {
      const float grown = 1.f - (1.f - t) * (1.f - t);
      const float size = e.scale * Mathf::Lerp(look.sizeFrom, look.sizeTo, grown);
      // Smoke thickens for a moment before it thins; the rest are thickest at once.
      const float strength = e.kind == Kind::Smoke ? std::min(1.f, t / 0.1f) * (1.f - t) : 1.f - t;
      primitives_.push_back(Shape(MeshShape::Kind::Sphere,
                                  e.at + Vector3::up() * (look.rise * e.scale * age),
                                  Vector3::one() * size, Faded(look, strength), look.blend));
      return;
    }
  }
}
