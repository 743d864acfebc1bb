#pragma once

#include <string_view>
#include <vector>

#include "app/render/Primitive.h"

// The composed models a MeshShape names: props (crates, barrels, containers, helicopters,
// parachutes), the soldier's parts and every weapon (by its shop key: "AK47", "Snipper", ...).
// Each is a list of primitives in the model's own space (x right, y up, z forward) inside the
// one-metre box round its origin, so the shape's size scales it to the thing's extents.
// Null for a name no model has; the renderer then draws the shape's own primitive.
//
// Props and soldier parts fill their box, so a shape sized like the collider beside it shows
// exactly what blocks; a container lies along x, its doors at +x. The scenery models (barrel,
// container, tower, wall) are painted in shades of the shape's colour, which tints them. Things held in the hand (the weapons, "Grenade") are built at their true
// size in metres instead, muzzle towards +z, and centred: a size of one shows them as they are,
// whatever holds them.
const std::vector<Primitive>* FindModel(std::string_view name);

// The box round a list of primitives, every primitive taken as its turned box.
struct ModelBounds {
  Vector3 min, max;
  Vector3 size() const { return max - min; }
  Vector3 centre() const { return (min + max) * 0.5f; }
};
ModelBounds BoundsOf(const std::vector<Primitive>& primitives);
