#pragma once

#include <memory>

#include "engine/core/Prefab.h"

class GameObject;
struct EnvironmentData;
struct PieceData;

// Static scenery from content: one object per piece, standing where the piece stands, with a box
// collider on the default layer (shots, sight and footing all meet it) and its drawn shape on a
// "Look" child filling the collider (barrels, containers, towers and walls as their composed
// models). A ramp's collider is its slope, tipped to rise along +z.
GameObject* AddPiece(GameObject* parent, const PieceData& piece);

// An environment template as a recipe: the ground and its pieces, built where the set-up copies
// it.
std::shared_ptr<const Prefab> EnvironmentPrefab(const EnvironmentData& environment);
