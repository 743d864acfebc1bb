#include "kit/BodyPart.h"
void BodyPart::Start() {}
void BodyPart::ApplyDamage(float, Vector3, bool) {}
