/*
 * Scaling by the frame time keeps the turning speed independent of the frame rate.
 */
#include "mission/ObjectRotaion.h"

#include "engine/core/Time.h"

void ObjectRotaion::Update() { transform().Rotate({0, kDegreesPerSecond * Time::deltaTime, 0}); }
