#include "kit/PlayerBody.h"
void PlayerBody::Start() {}
void PlayerBody::Update() {}
void PlayerBody::ApplyDamage(float, Vector3) {}
void PlayerBody::HealPlayer(float) {}
float PlayerBody::EaseTimeScale(float timeScale, float) { return timeScale; }
