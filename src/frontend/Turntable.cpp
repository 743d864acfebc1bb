/*
 * Spins its object about y, restoring on each enable the rotation Awake saved.
 */
#include "frontend/Turntable.h"

#include "engine/core/Time.h"

void Turntable::Awake() { rest_ = transform().localRotation; }

void Turntable::OnEnable() { transform().localRotation = rest_; }

void Turntable::Update() { transform().Rotate({0, degreesPerSecond * Time::unscaledDeltaTime, 0}); }
