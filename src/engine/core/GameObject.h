#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class Component;
class Scene;

// A node of a scene: name, tag, active flag, parent and children, transform and components.
// Objects own their children and their components; a scene owns its root objects.
class GameObject : public Object {
 public:
  GameObject(std::string name, Scene* scene, GameObject* parent);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // Creates a root object in the scene being built, or else in the active scene.
  static GameObject* Create(std::string name);
  GameObject* AddChild(std::string childName);

  void SetActive(bool value);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  // The top of this object's tree (itself when it has no parent).
  GameObject& root();
  const GameObject& root() const;
  // Whether `ancestor` is this object or one of its parents.
  bool IsSelfOrChildOf(const GameObject* ancestor) const;
  // The nearest of this object and its parents that `match` accepts, or none.
  template <class Match>
  GameObject* FindInParents(Match&& match) const {
    for (GameObject* g = const_cast<GameObject*>(this); g; g = g->parent_)
      if (match(*g)) return g;
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* FindChild(std::string_view childName) const;  // direct children, any state
  // Moves this object under `newParent` (nullptr: to the scene's roots).
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  Scene* scene() const { return scene_; }
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool isDestroyed() const { return destroyRequested_; }

  // Defined in Component.h, where the hooks a type overrides can be read off it.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Engine side: lifecycle of the subtree when its scene goes live or the active state changes.
  void RefreshHierarchy(bool parentActive);
  void RunDestroyCallbacks();
  void MarkTreeGoing();          // before any teardown call of the subtree runs
  void MarkTreeDestroyPending();  // destroyed with no delay: hooks are skipped until it goes
  void MarkTreeGone();
  void SetSceneRecursive(Scene* s);
  std::unique_ptr<GameObject> DetachChild(GameObject* child);
  void AdoptChild(std::unique_ptr<GameObject> child);
  std::unique_ptr<Component> DetachComponent(Component* c);

 private:
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c, unsigned hooks);

  Scene* scene_;
  GameObject* parent_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
};
