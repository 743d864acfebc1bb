/*
 * Gives each object a shared token holding its own address, which Ref reads, and passes requests
 * to destroy, keep or create objects on to the current Engine.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"

Object::Object() : self_(std::make_shared<Object*>(this)) {}
// Refs may keep the token alive longer than the object, so it is cleared here; clearing it again
// after MarkGone changes nothing.
Object::~Object() { *self_ = nullptr; }

void Object::Destroy(GameObject* object, float delay) { Engine::Current().RequestDestroy(object, delay); }
void Object::Destroy(Component* component, float delay) { Engine::Current().RequestDestroy(component, delay); }
void Object::DontDestroyOnLoad(GameObject* object) {
  if (object) Engine::Current().MoveToDontDestroy(object);
}
GameObject* Object::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                GameObject* parent) {
  return Engine::Current().Instantiate(prefab, position, rotation, parent);
}
GameObject* Object::Instantiate(const Prefab& prefab) {
  return Instantiate(prefab, Vector3::zero(), Quaternion::identity());
}
