#include "kit/Grenade.h"
void Grenade::Start() {}
void Grenade::Update() {}
void Grenade::Explode() {}
