#pragma once

#include <memory>
#include <string>

class Component;
class GameObject;
struct Prefab;
struct Vector3;
struct Quaternion;

// Base of everything that lives in a scene. Destruction is deferred to the end of the frame, so
// a pointer taken this frame stays valid until then; a `Ref` tells whether it is still alive
// after that.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Removes the object (or component) at the end of this frame, or after `delay` seconds of
  // scaled game time.
  static void Destroy(GameObject* object, float delay = 0);
  static void Destroy(Component* component, float delay = 0);
  static void DontDestroyOnLoad(GameObject* object);
  static GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                 GameObject* parent = nullptr);
  static GameObject* Instantiate(const Prefab& prefab);

  const std::shared_ptr<Object*>& LifeToken() const { return self_; }

 protected:
  // Called by the engine once the object is really gone; from then on every Ref reads null.
  void MarkGone() { *self_ = nullptr; }

 private:
  std::shared_ptr<Object*> self_;
};

// A non-owning reference that reads null once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : token_(target ? target->LifeToken() : nullptr) {}  // NOLINT: implicit by design
  T* get() const { return token_ && *token_ ? static_cast<T*>(*token_) : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  std::shared_ptr<Object*> token_;
};
