#include "kit/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/KitInput.h"
#include "kit/KitLayers.h"

namespace {

// What the body stands on and bumps into: everything a player's shot would hit, so neither the
// player's own shapes nor pickups and thrown grenades get in the way.
constexpr int kSolid = KitLayers::kPlayerShots;
// Stick travel below this is a resting thumb, not a step.
constexpr float kDeadZone = 0.1f;
// Full walking speed within a few frames on the ground; only a nudge of steering in the air.
constexpr float kGroundAcceleration = 50.f;
constexpr float kAirAcceleration = 6.f;
// The ground probes sit this share of the radius out from the centre, so the body stays on a
// ledge until most of it hangs over, as a round body would.
constexpr float kProbeSpread = 0.6f;
// Surfaces steeper than this (the normal's upward share) are walls, not floor.
constexpr float kFloorNormal = 0.6f;
constexpr float kContactNormal = 0.7f;
constexpr float kSkin = 0.005f;
constexpr int kPushPasses = 4;
constexpr int kMaxSlices = 32;

bool Solid(const Collider& c, const GameObject& self) {
  // A shape of the player's own never blocks it, whatever its layer.
  return !c.isTrigger && !c.gameObject().IsSelfOrChildOf(&self);
}

// Heights above the feet of the spheres that stand in for the body above the step height; what
// lies below them is stepped onto instead of pushed against.
template <class Visit>
void ForEachSphere(float stepHeight, float top, float radius, Visit&& visit) {
  const float low = stepHeight + radius;
  const float high = std::max(low, top - radius);
  const int count = 1 + static_cast<int>(std::ceil((high - low) / radius - 1e-4f));
  for (int i = 0; i < count; ++i) visit(count == 1 ? low : low + (high - low) * static_cast<float>(i) / (count - 1));
}

}  // namespace

void PlayerMovement::Start() {
  input_ = GetComponent<KitInput>();
  capsule_ = GetComponent<CapsuleCollider>();
}

void PlayerMovement::Update() {
  static const KitInputState kNoInput;  // without controls the body still falls and stands
  const KitInputState& in = input_ ? input_->state : kNoInput;
  Vector2 move{std::clamp(in.moveX, -1.f, 1.f), std::clamp(in.moveY, -1.f, 1.f)};
  const float amount = std::sqrt(move.x * move.x + move.y * move.y);
  if (amount > 1.f) move = move * (1.f / amount);  // a diagonal is no faster than straight on
  const bool moving = amount > kDeadZone;
  movingForward = move.y > kDeadZone;
  movingBackward = move.y < -kDeadZone;

  Vector3 feet = transform().position();
  const bool wasCrouched = crouched;
  // Letting go of crouch under a low ceiling keeps the player down until there is room.
  crouched = in.crouchHeld || (crouched && !RoomToStand(feet));
  if (capsule_ && crouched != wasCrouched) {
    capsule_->height = CurrentHeight();
    capsule_->center = {0, CurrentHeight() / 2, 0};
  }
  proneMove = crouched && moving;
  canRun = in.sprintHeld && movingForward && grounded && !crouched && !aiming;
  // A sprint carries on through a jump taken at a run.
  sprintActive = canRun || (!grounded && sprintActive && in.sprintHeld && movingForward && !crouched);

  const float dt = Time::deltaTime;
  if (!(dt > 0)) return;  // a frozen game stands still

  float speed = crouched ? crouchSpeed : sprintActive ? sprintSpeed : walkSpeed;
  if (aiming) speed *= aimSpeedFactor;
  Vector3 forward = transform().forward(), right = transform().right();
  forward.y = right.y = 0;
  forward = forward.normalized();
  right = right.normalized();
  const Vector3 wish = moving ? (right * move.x + forward * move.y) * speed : Vector3::zero();
  Vector3 flat{velocity.x, 0, velocity.z};
  if (grounded) flat = Vector3::MoveTowards(flat, wish, kGroundAcceleration * dt);
  else if (moving) flat = Vector3::MoveTowards(flat, wish, kAirAcceleration * dt);
  velocity.x = flat.x;
  velocity.z = flat.z;

  const bool wasGrounded = grounded;
  if (grounded) {
    velocity.y = 0;
    if (in.jumpPress) {
      velocity.y = jumpSpeed;
      grounded = false;
    }
  } else {
    velocity.y -= gravity * dt;
  }

  MoveAcross(feet, {velocity.x * dt, 0, velocity.z * dt});

  // Down to whatever is below, up onto anything no higher than a step. Walking keeps the feet on
  // the ground down a step too; once airborne only the fall of this frame is looked through.
  const float rise = velocity.y * dt;
  bool landed = false;
  if (velocity.y <= 0) {
    const float reach = stepHeight - rise + (wasGrounded ? stepHeight : 0.f) + kSkin;
    const float spread = radius * kProbeSpread;
    const Vector3 offsets[] = {{0, 0, 0}, {spread, 0, 0}, {-spread, 0, 0}, {0, 0, spread}, {0, 0, -spread}};
    float best = -1e30f;
    bool wedged = false;
    for (const Vector3& o : offsets) {
      RaycastHit hit;
      const Vector3 from = feet + o + Vector3{0, stepHeight, 0};
      if (!Physics::Raycast(from, {0, -1, 0}, hit, reach, kSolid)) continue;
      if (!Solid(*hit.collider, gameObject())) continue;
      if (hit.distance <= 0) {
        wedged |= o == Vector3::zero();  // started inside something: no floor to find here
        continue;
      }
      if (hit.normal.y < kFloorNormal) continue;
      best = std::max(best, hit.point.y);
      landed = true;
    }
    if (landed) {
      feet.y = best;
      velocity.y = 0;
    } else if (wedged && wasGrounded) {
      landed = true;  // stuck on something low: stay put rather than sink through the floor
    }
  }
  if (!landed) feet.y += rise;
  grounded = landed;

  PushOut(feet);
  transform().SetPosition(feet);
}

void PlayerMovement::MoveAcross(Vector3& feet, Vector3 step) {
  const float length = step.magnitude();
  if (length < 1e-7f) {
    PushOut(feet);
    return;
  }
  // No slice longer than half the radius, so a wall is always met before the body is past it.
  const int slices = std::clamp(static_cast<int>(std::ceil(length / (radius * 0.5f))), 1, kMaxSlices);
  const Vector3 slice = step / static_cast<float>(slices);
  for (int i = 0; i < slices; ++i) {
    feet += slice;
    PushOut(feet);
  }
}

void PlayerMovement::PushOut(Vector3& feet) {
  for (int pass = 0; pass < kPushPasses; ++pass) {
    bool touched = false;
    ForEachSphere(stepHeight, CurrentHeight(), radius, [&](float h) {
      for (Collider* c : Physics::OverlapSphere(feet + Vector3{0, h, 0}, radius, kSolid)) {
        if (!Solid(*c, gameObject())) continue;
        const Vector3 centre = feet + Vector3{0, h, 0};
        const Vector3 away = centre - c->ClosestPoint(centre);
        const float distance = away.magnitude();
        // A centre inside the shape has no way out to push along; the short slices keep it from
        // happening short of starting inside.
        if (distance >= radius - 1e-4f || distance < 1e-5f) continue;
        const Vector3 n = away / distance;
        if (n.y > kContactNormal && !grounded) {
          // Coming down on the edge of something: rest on it. (On the ground this is a ledge
          // above the step height and counts as a wall, so the step height holds exactly.)
          feet.y += radius - distance;
          velocity.y = std::max(velocity.y, 0.f);
        } else if (n.y < -kContactNormal) {
          // Head against a ceiling: the jump ends. Standing, the floor holds the body up.
          if (!grounded) feet.y -= radius - distance;
          velocity.y = std::min(velocity.y, 0.f);
        } else {
          // A wall: out sideways just far enough, keeping the speed along it.
          const Vector3 side{away.x, 0, away.z};
          const float sideways = side.magnitude();
          if (sideways < 1e-5f) continue;  // right on top of it: no side to leave by
          const Vector3 out = side / sideways;
          const float needed = std::sqrt(radius * radius - away.y * away.y);
          feet += out * (needed - sideways + kSkin);
          const float into = velocity.x * out.x + velocity.z * out.z;
          if (into < 0) {
            velocity.x -= out.x * into;
            velocity.z -= out.z * into;
          }
        }
        touched = true;
      }
    });
    if (!touched) break;
  }
}

bool PlayerMovement::RoomToStand(Vector3 feet) const {
  bool room = true;
  ForEachSphere(std::max(stepHeight, crouchHeight - 2 * radius), height, radius, [&](float h) {
    for (Collider* c : Physics::OverlapSphere(feet + Vector3{0, h, 0}, radius - kSkin, kSolid))
      if (Solid(*c, gameObject())) room = false;
  });
  return room;
}
