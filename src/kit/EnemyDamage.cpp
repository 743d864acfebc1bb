#include "kit/EnemyDamage.h"
void EnemyDamage::Start() {}
void EnemyDamage::Update() {}
void EnemyDamage::ApplyDamage(float, Vector3, bool) {}
void EnemyDamage::ActivateRagdoll() {}
void EnemyDamage::Die() {}
