#pragma once

#include <memory>

#include "engine/core/Prefab.h"

class GameObject;
struct EnvironmentData;
struct PieceData;

// Static scenery from content: one object per piece with its drawn shape and a box collider on
// the default layer (shots, sight and footing all meet it). Walls, containers, towers and barrels
// are drawn as their composed models, tinted by the piece's colour. A ramp's collider is its
// slope, tipped to rise along +z.
GameObject* AddPiece(GameObject* parent, const PieceData& piece);

// An environment template as a recipe: the ground and its pieces, built where the set-up copies
// it.
std::shared_ptr<const Prefab> EnvironmentPrefab(const EnvironmentData& environment);
