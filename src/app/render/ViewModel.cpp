#include "app/render/ViewModel.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "kit/AimControl.h"
#include "kit/KitAnimator.h"
#include "kit/PlayerMovement.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"

namespace {

// The resting pose: right of the eye with the weapon's top below the line of sight, the rear of
// a long gun close to the cheek, a pistol held further out. Near enough the middle that a long
// gun's stock leaves the screen's bottom edge left of the touch buttons in the corner.
constexpr float kHipRight = 0.09f;
constexpr float kHipBelowSight = 0.07f;
constexpr float kHandRear = 0.45f;       // where the rear of a weapon of no length would be
constexpr float kRearPerMetre = 0.45f;   // nearer by this per metre of the weapon's length
constexpr float kNearestRear = 0.06f;
// Aiming: centred, its top just under the line of sight, and drawn in towards the eye (a long
// gun's stock then runs on past the eye, out of view).
constexpr float kAimDrawIn = 0.08f;
constexpr float kSightClearance = 0.004f;
// The hand the weapon turns about, a quarter of its length behind its middle.
constexpr float kPivotShare = 0.25f;

// How fast each move follows the kit, per second (exponential: the same at any frame rate).
constexpr float kLowerRate = 12, kSprintRate = 8, kReloadRate = 9, kAimRate = 14, kPullRate = 14;
constexpr float kKickRecovery = 10;
constexpr float kBobRate = 6;
// A switch that never comes (refused, or to the same weapon) lets the weapon up again.
constexpr double kLeaveTimeout = 1.0;

// Each move at full strength: an offset in metres and a turn in degrees (x tips the muzzle down,
// y swings it right, z rolls the right side up).
struct Move {
  Vector3 offset;
  Vector3 turn;
};
constexpr Move kLowered{{0, -0.3f, -0.05f}, {35, 0, 0}};
constexpr Move kSprint{{-0.05f, -0.06f, -0.05f}, {18, -35, 12}};
constexpr Move kReload{{-0.02f, -0.09f, -0.02f}, {-6, -10, 28}};
constexpr Move kPull{{0.03f, 0.08f, -0.1f}, {-25, 0, 0}};
constexpr Move kKick{{0, 0.006f, -0.035f}, {-6, 0, 0}};
// A slow figure of eight, smaller while aiming; the walk's bob, by the distance walked.
constexpr Move kSway{{0.004f, 0.003f, 0}, {0.5f, 0.6f, 0}};
constexpr Move kBob{{0.008f, 0.006f, 0}, {0, 0, 1.5f}};
constexpr float kSwayWhileAiming = 0.25f;
constexpr float kRadiansPerMetre = 4.5f;  // a step about every 0.7 m
constexpr float kBobFullSpeed = 4;        // metres per second

// A slow, heavy weapon kicks harder per shot than one that fires ten a second.
float KickPerShot(const Weapon& w) { return std::clamp(0.4f + w.fireInterval * 2.4f, 0.6f, 1.6f); }
constexpr float kMostKick = 2.5f;
// The flash at the muzzle of the weapon in hand: drawn with it, so it sits on its muzzle whatever
// the pose, on the shot's frame and the next only. A white-hot core, a star of spikes across the
// bore (the player sees the muzzle from behind) and a short tongue out along it; each shot turns
// the star on the golden angle, so a burst flickers instead of repeating one picture.
constexpr int kFlashFrames = 2;
constexpr Color kFlashCore{1.f, 0.95f, 0.80f, 1.f};
constexpr Color kFlashFire{1.f, 0.72f, 0.30f, 1.f};
constexpr float kFlashCoreSize = 0.03f;
constexpr float kFlashSpike = 0.085f, kFlashSpikeWidth = 0.007f;  // metres: the weapon is a forearm from the eye
constexpr float kFlashTongue = 0.065f;
constexpr int kFlashSpikes = 3;
constexpr float kGoldenAngle = 2.39996f;  // radians

float Approach(float value, float target, float rate, float dt) {
  return value + (target - value) * (1.f - std::exp(-rate * dt));
}

void Add(Vector3& offset, Vector3& turn, const Move& move, float amount) {
  offset += move.offset * amount;
  turn += move.turn * amount;
}

bool SendsDown(const std::string& trigger) { return trigger == "Switch" || trigger == "SprintBack"; }

}  // namespace

ViewModel::Held ViewModel::FindHeld() {
  Held held;
  Camera* camera = Camera::main();
  if (!camera) return held;
  GameObject& body = camera->gameObject().root();
  const WeaponHolder* holder = body.GetComponentInChildren<WeaponHolder>();
  const Weapon* weapon = holder ? holder->CurrentWeapon() : nullptr;
  if (!weapon || !weapon->haveWeapon || weapon->model.empty() || !weapon->gameObject().activeInHierarchy()) return held;
  // The last grenade thrown leaves the hand empty.
  if (weapon->isGrenade && weapon->ammo <= 0 && !weapon->pullActive) return held;
  held.weapon = weapon;
  held.movement = body.GetComponent<PlayerMovement>();
  held.aim = body.GetComponent<AimControl>();
  return held;
}

void ViewModel::Update(double realDt) {
  primitives_.clear();
  const float dt = static_cast<float>(std::clamp(realDt, 0.0, 0.1));
  time_ += dt;
  const Held held = FindHeld();
  if (!held.weapon) {
    weapon_ = nullptr;  // taken up again later, it comes up from below
    model_ = nullptr;
    return;
  }
  if (held.weapon != weapon_) TakeUp(*held.weapon);
  if (!model_) return;
  ReadTriggers(*held.weapon);
  Ease(held, dt);
  Pose();
  primitives_.reserve(model_->size());
  for (const Primitive& p : *model_) {
    Primitive q = p;
    q.position = position_ + rotation_ * p.position;
    q.rotation = rotation_ * p.rotation;
    q.castsShadow = false;  // in camera space: it has no place in the world's shadows
    primitives_.push_back(q);
  }
  if (flashFrames_ > 0) AddFlash(static_cast<float>(flashFrames_) / kFlashFrames);
  flashFrames_ = std::max(0, flashFrames_ - 1);
}

void ViewModel::AddFlash(float strength) {
  const float s = 0.6f + 0.4f * strength;
  const auto glow = [&](MeshShape::Kind kind, Vector3 at, Quaternion turn, Vector3 size, Color c) {
    Primitive p;
    p.kind = kind;
    p.position = muzzle() + rotation_ * at;
    p.rotation = rotation_ * turn;
    p.size = size * s;
    p.color = {c.r * strength, c.g * strength, c.b * strength, strength};
    p.blend = Blend::Additive;
    p.castsShadow = false;
    primitives_.push_back(p);
  };
  glow(MeshShape::Kind::Sphere, {0, 0, 0.012f}, Quaternion::identity(), Vector3::one() * kFlashCoreSize, kFlashCore);
  for (int i = 0; i < kFlashSpikes; ++i) {
    // Each spike is a box along z turned to lie across the bore.
    const float degrees = (flashTwist_ + Mathf::PI * static_cast<float>(i) / kFlashSpikes) * Mathf::Rad2Deg;
    const Quaternion across = Quaternion::AngleAxis(degrees, Vector3::forward()) * Quaternion::AngleAxis(90, Vector3::up());
    const float length = kFlashSpike * (i == 0 ? 1.f : 0.7f);
    glow(MeshShape::Kind::Box, {0, 0, 0.015f}, across, {kFlashSpikeWidth, kFlashSpikeWidth, length}, kFlashFire);
  }
  glow(MeshShape::Kind::Box, {0, 0, 0.012f + kFlashTongue * 0.5f}, Quaternion::identity(),
       {0.022f, 0.022f, kFlashTongue}, kFlashFire);
}

void ViewModel::TakeUp(const Weapon& weapon) {
  weapon_ = &weapon;
  model_ = FindModel(weapon.model);
  if (!model_ || model_->empty()) {
    model_ = nullptr;
    return;
  }
  bounds_ = BoundsOf(*model_);
  // The muzzle: the middle of the narrowest part that reaches the model's front (the barrel's
  // end or its device, not the slide or the handguard beside it), at the model's front.
  const auto boxOf = [](const Primitive& p) { return BoundsOf(std::vector<Primitive>{p}); };
  const auto frontOf = [&](const Primitive& p) { return boxOf(p).max.z; };
  const auto across = [&](const Primitive& p) {
    const ModelBounds b = boxOf(p);
    return (b.max.x - b.min.x) * (b.max.y - b.min.y);
  };
  const Primitive* front = &model_->front();
  for (const Primitive& p : *model_)
    if (frontOf(p) > frontOf(*front)) front = &p;
  const float reach = frontOf(*front);
  for (const Primitive& p : *model_)
    if (frontOf(p) > reach - 0.01f && across(p) < across(*front)) front = &p;
  muzzle_ = {front->position.x, front->position.y, bounds_.max.z};
  seenTriggers_ = weapon.weaponAnimator ? weapon.weaponAnimator->triggerCount() : 0;
  wasShooting_ = weapon.shooting;
  leaving_ = false;
  lower_ = 1;  // a weapon taken up comes up from below
  reload_ = 0;
  pull_ = 0;
  kick_ = 0;
}

void ViewModel::Flash(const Weapon& weapon) {
  if (weapon.isGrenade) return;
  flashFrames_ = kFlashFrames;
  flashTwist_ += kGoldenAngle;
}

void ViewModel::ReadTriggers(const Weapon& weapon) {
  const KitAnimator* animator = weapon.weaponAnimator;
  if (!animator) {
    // No animator to read the shots from: a fresh shooting spell is a shot.
    if (weapon.shooting && !wasShooting_) {
      kick_ = std::min(kMostKick, kick_ + KickPerShot(weapon));
      Flash(weapon);
    }
    wasShooting_ = weapon.shooting;
    return;
  }
  const std::vector<std::string>& kept = animator->triggers();
  const std::uint64_t fresh = std::min<std::uint64_t>(animator->triggerCount() - seenTriggers_, kept.size());
  seenTriggers_ = animator->triggerCount();
  for (std::size_t i = kept.size() - static_cast<std::size_t>(fresh); i < kept.size(); ++i) {
    const std::string& trigger = kept[i];
    if (trigger == "Fire") {
      kick_ = std::min(kMostKick, kick_ + KickPerShot(weapon));
      Flash(weapon);
    } else if (SendsDown(trigger)) {
      leaving_ = true;
      leavingSince_ = time_;
    } else if (trigger == "Throw") {
      lower_ = 1;  // the next grenade comes up from below
    }
  }
}

void ViewModel::Ease(const Held& held, float dt) {
  const Weapon& w = *held.weapon;
  if (leaving_ && time_ - leavingSince_ > kLeaveTimeout) leaving_ = false;
  const bool down = leaving_ || (held.aim && held.aim->switchMove < 0) || (held.movement && held.movement->hideWeapon);
  lower_ = Approach(lower_, down ? 1.f : 0.f, kLowerRate, dt);
  sprint_ = Approach(sprint_, held.movement && held.movement->sprintActive ? 1.f : 0.f, kSprintRate, dt);
  reload_ = Approach(reload_, w.reloading ? 1.f : 0.f, kReloadRate, dt);
  aim_ = Approach(aim_, held.aim && held.aim->zoomed ? 1.f : 0.f, kAimRate, dt);
  pull_ = Approach(pull_, w.pullActive ? 1.f : 0.f, kPullRate, dt);
  kick_ *= std::exp(-kKickRecovery * dt);

  float speed = 0;
  if (held.movement && held.movement->grounded) {
    const Vector3 v = held.movement->velocity;
    speed = std::sqrt(v.x * v.x + v.z * v.z);
  }
  bob_ = Approach(bob_, std::min(1.f, speed / kBobFullSpeed), kBobRate, dt);
  bobPhase_ = std::fmod(bobPhase_ + speed * kRadiansPerMetre * dt, 2 * Mathf::PI);
}

void ViewModel::Pose() {
  const float length = bounds_.size().z;
  const float rear = std::max(kNearestRear, kHandRear - kRearPerMetre * length);
  const Vector3 hip{kHipRight, -(bounds_.max.y + kHipBelowSight), rear + length / 2};
  const Vector3 sighted{0, -(bounds_.max.y + kSightClearance), rear - kAimDrawIn + length / 2};
  Vector3 offset = Vector3::Lerp(hip, sighted, aim_);
  Vector3 turn = Vector3::zero();

  const float t = static_cast<float>(time_);
  const float steady = 1.f - (1.f - kSwayWhileAiming) * aim_;
  const Move sway{{kSway.offset.x * std::sin(1.3f * t), kSway.offset.y * std::sin(2.6f * t + 0.7f), 0},
                  {kSway.turn.x * std::sin(1.1f * t), kSway.turn.y * std::sin(0.8f * t + 1.f), 0}};
  Add(offset, turn, sway, steady);
  const Move bob{{kBob.offset.x * std::cos(bobPhase_), -kBob.offset.y * std::abs(std::sin(bobPhase_)), 0},
                 {0, 0, kBob.turn.z * std::cos(bobPhase_)}};
  Add(offset, turn, bob, bob_ * steady);
  Add(offset, turn, kSprint, sprint_);
  Add(offset, turn, kReload, reload_);
  Add(offset, turn, kLowered, lower_);
  Add(offset, turn, kPull, pull_);
  Add(offset, turn, kKick, kick_);

  rotation_ = Quaternion::Euler(turn);
  // Turned about the hand, not the middle, so a long gun's muzzle swings and its stock stays.
  const Vector3 pivot{0, 0, -kPivotShare * length};
  position_ = offset + pivot - rotation_ * pivot;
}
