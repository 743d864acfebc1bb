#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/MeshShape.h"

class GameObject;

// Giving a scene object its look: one shape of a kind, size and colour on the object, or on a
// new child placed in its parent.
MeshShape* AddLook(GameObject* g, MeshShape::Kind kind, Vector3 size, Color color);
GameObject* AddShapeChild(GameObject* parent, const std::string& name, MeshShape::Kind kind, Vector3 at, Vector3 size,
                          Color color);
