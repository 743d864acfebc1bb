#include "kit/LookControl.h"
void LookControl::Start() {}
void LookControl::Update() {}
float LookControl::DegreesPerUnit() const { return 0; }
void LookControl::LookAlong(Vector3) {}
