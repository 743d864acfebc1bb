#include "kit/AimControl.h"
void AimControl::Start() {}
void AimControl::Update() {}
