#include "kit/EnemyAI.h"
void EnemyAI::Start() {}
void EnemyAI::Update() {}
void EnemyAI::InitializeSpawned() {}
void EnemyAI::GoToPosition(Vector3, bool) {}
bool EnemyAI::CanSeePlayer() const { return false; }
float EnemyAI::HitChanceAt(float) const { return 0; }
void EnemyAI::Die() {}
void EnemyAI::ApplySettings(const EnemySettings&) {}
void EnemyAI::MoveTowards(Vector3, float) {}
void EnemyAI::FacePoint(Vector3) {}
void EnemyAI::Shoot() {}
