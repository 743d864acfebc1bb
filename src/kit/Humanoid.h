#pragma once

class EnemyDamage;
class GameObject;
struct KitSettings;

// An enemy's body as eleven parts, children of its root (whose origin is at the feet, facing +z):
// "Hips", "Chest", "Head", "UpperArmL/R", "ForearmL/R", "ThighL/R", "ShinL/R". Each is a hit zone
// on the enemy layer (the head times the head-shot multiplier, hips and chest once, limbs 0.7).
// Standing, the body is about 1.8 m tall, the head's centre at 1.65 m and the chest's at 1.2 m,
// where the aim of the AI and of the tests goes. Each part shows the soldier's model of it
// ("SoldierHead", "SoldierChest", ...) at the extents of its hit zone, so a falling ragdoll is
// seen where it is hit.
//
// With `ragdoll`, every part also gets a kinematic body (until the ragdoll takes over), the parts
// share one collision group, and joints with human limits hold them together: cone-twist joints
// at the neck, waist, shoulders and hips, hinges at the elbows and knees.
void BuildHumanoid(GameObject& root, const KitSettings& settings, EnemyDamage* damage, bool ragdoll);
