#pragma once

#include <string_view>
#include <vector>

#include "app/render/Primitive.h"

// The composed models a MeshShape names: props (crates, barrels, containers, helicopters,
// parachutes), the soldier's parts and every weapon (by its shop key: "AK47", "Snipper", ...).
// Each is a list of primitives in the model's own space (x right, y up, z forward) inside the
// one-metre box round its origin, so the shape's size scales it to the thing's extents.
// Null for a name no model has; the renderer then draws the shape's own primitive.
const std::vector<Primitive>* FindModel(std::string_view name);
