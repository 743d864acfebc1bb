/*
 * Start makes the body kinematic, and the first Update past the deadline clears that, after which
 * Update does nothing.
 */
#include "mission/HoverThenFall.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

void HoverThenFall::Start() {
  body_ = GetComponent<Rigidbody>();
  if (body_) body_->isKinematic = true;
  fallAt_ = Time::time + hoverSeconds;
}

void HoverThenFall::Update() {
  if (!body_ || !body_->isKinematic || Time::time + kTimeEpsilon < fallAt_) return;
  body_->isKinematic = false;
}
