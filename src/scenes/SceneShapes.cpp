/*
 * Both helpers set only a MeshShape's kind, size and colour, leaving its other fields at their
 * defaults; the child version returns the new object, not the shape.
 */
#include "scenes/SceneShapes.h"

#include "engine/core/GameObject.h"

MeshShape* AddLook(GameObject* g, MeshShape::Kind kind, Vector3 size, Color color) {
  auto* shape = g->AddComponent<MeshShape>();
  shape->kind = kind;
  shape->size = size;
  shape->color = color;
  return shape;
}

GameObject* AddShapeChild(GameObject* parent, const std::string& name, MeshShape::Kind kind, Vector3 at, Vector3 size,
                          Color color) {
  GameObject* g = parent->AddChild(name);
  g->transform().localPosition = at;
  AddLook(g, kind, size, color);
  return g;
}
