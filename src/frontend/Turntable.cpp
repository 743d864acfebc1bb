#include "frontend/Turntable.h"

#include "engine/core/Time.h"

void Turntable::Update() { transform().Rotate({0, degreesPerSecond * Time::unscaledDeltaTime, 0}); }
