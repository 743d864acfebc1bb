#pragma once

#include <memory>

#include "engine/core/Prefab.h"

struct EnemyData;
struct KitSettings;

// A mission enemy: the kit's enemy tuned by its level record (sight, accuracy), with the
// mission's parts beside the kit's damage: a health bar over its head and, for a body that falls
// as a ragdoll, the cash it drops (`cash` may be null: it then drops nothing).
Prefab MissionEnemyPrefab(const KitSettings& kit, const EnemyData& enemy, std::shared_ptr<const Prefab> cash);
