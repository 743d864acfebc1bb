/*
 * Maintains the object tree, in which parents own children and components, and turns changes to it
 * into component lifecycle calls. Adding a child, activating and reparenting in a live scene lead
 * to RefreshHierarchy, which compares the new effective state with activeInHierarchy_ and wakes,
 * enables or disables components from the top down. RunDestroyCallbacks reuses it to disable a
 * subtree before destroying its components. Callbacks may change the tree during these walks, so
 * the loops that run them use indexes or copies.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

GameObject::GameObject(std::string objectName, Scene* scene, GameObject* parent)
    : name(std::move(objectName)), scene_(scene), parent_(parent) {}

GameObject::~GameObject() {
  // Components go before children, as they may still look at their children while going.
  components_.clear();
  children_.clear();
}

GameObject* GameObject::Create(std::string objectName) {
  Engine& e = Engine::Current();
  Scene* target = e.sceneUnderConstruction();
  if (!target) target = e.activeScene() ? e.activeScene() : &e.dontDestroyScene();
  return target->CreateRoot(std::move(objectName));
}

GameObject* GameObject::AddChild(std::string childName) {
  children_.push_back(std::make_unique<GameObject>(std::move(childName), scene_, this));
  GameObject* child = children_.back().get();
  // In a scene that is not live the child stays inactive and no callback runs; a later refresh of
  // the tree picks it up.
  if (scene_ && scene_->isLive()) child->RefreshHierarchy(activeInHierarchy_);
  return child;
}

GameObject* GameObject::FindChild(std::string_view childName) const {
  for (const auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  // Activating a child of an inactive parent sets activeSelf_, yet the refresh still computes
  // false and wakes nothing.
  if (scene_ && scene_->isLive()) RefreshHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshHierarchy(bool parentActive) {
  // A node marked as destroyed cannot come back on, whatever its flag or parent says.
  const bool now = parentActive && activeSelf_ && !destroyRequested_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    // Components added by a callback below wake on their own when attached; visit only these.
    const std::size_t count = components_.size();
    // The size is tested again because a callback may detach components and shorten the vector.
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->isDestroyed()) continue;
      if (now) {
        if (!activeInHierarchy_) break;  // a callback switched us off again
        c->EngineAwake();
        // EngineAwake may have switched the object off or disabled the component, so both are read
        // after it.
        if (c->enabled() && activeInHierarchy_) c->EngineEnable();
      } else {
        c->EngineDisable();
        Engine::Current().routines().StopOwner(c);
      }
    }
  }
  // A callback may add or move children, which would invalidate a walk over children_, so a copy
  // is walked and children that moved away are skipped. This runs even when the node itself did
  // not change.
  std::vector<GameObject*> kids;
  kids.reserve(children_.size());
  for (const auto& c : children_) kids.push_back(c.get());
  for (GameObject* k : kids)
    if (k->parent_ == this) k->RefreshHierarchy(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned hooks) {
  Component* raw = c.get();
  raw->AttachTo(*this, hooks);
  if (destroyRequested_) raw->MarkGoing();  // added to a tree on its way out: it goes with it
  // Stored before any callback runs, so EngineAwake can already find the component through
  // GetComponent.
  components_.push_back(std::move(c));
  if (activeInHierarchy_) {
    raw->EngineAwake();
    if (raw->enabled() && activeInHierarchy_) raw->EngineEnable();
  }
}

// The engine marks the whole batch as going first (MarkTreeGoing), so no callback below can
// schedule anything on a component of it.
void GameObject::RunDestroyCallbacks() {
  if (destroyRequested_) return;
  // Set before the refresh, so a callback that leads back here returns at once.
  destroyRequested_ = true;
  if (activeInHierarchy_) RefreshHierarchy(false);  // OnDisable through the subtree
  // By index: a callback may add components or children here, which then go too.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->EngineDestroy();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyCallbacks();
}

void GameObject::MarkTreeGoing() {
  for (const auto& c : components_) c->MarkGoing();
  for (const auto& child : children_) child->MarkTreeGoing();
}

void GameObject::MarkTreeDestroyPending() {
  for (const auto& c : components_) c->MarkDestroyPending();
  for (const auto& child : children_) child->MarkTreeDestroyPending();
}

void GameObject::MarkTreeGone() {
  destroyRequested_ = true;
  for (const auto& c : components_) {
    c->MarkDestroyRequested();
    c->MarkGoneNow();
  }
  for (const auto& child : children_) child->MarkTreeGone();
  MarkGone();
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (const auto& child : children_) child->SetSceneRecursive(s);
}

// Returns null when the child is not found; otherwise the caller becomes the owner, and dropping
// the result deletes the child with its subtree.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

std::unique_ptr<Component> GameObject::DetachComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& p) { return p.get() == c; });
  if (it == components_.end()) return nullptr;
  auto owned = std::move(*it);
  components_.erase(it);
  return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  const Vector3 pos = transform_.position();
  const Quaternion rot = transform_.rotation();
  // Holding self keeps this object alive between owners. If no owner gives it up, the move ends
  // with the tree unchanged.
  std::unique_ptr<GameObject> self = parent_ ? parent_->DetachChild(this) : (scene_ ? scene_->DetachRoot(this) : nullptr);
  if (!self) return;
  if (newParent) {
    SetSceneRecursive(newParent->scene_);
    newParent->AdoptChild(std::move(self));
  } else {
    parent_ = nullptr;
    scene_->AdoptRoot(std::move(self));
  }
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
  }
  // An active object moved under an inactive parent is disabled here, and one moved out can wake.
  if (scene_ && scene_->isLive()) RefreshHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject& GameObject::root() {
  GameObject* r = this;
  while (r->parent_) r = r->parent_;
  return *r;
}

const GameObject& GameObject::root() const { return const_cast<GameObject*>(this)->root(); }

bool GameObject::IsSelfOrChildOf(const GameObject* ancestor) const {
  if (!ancestor) return false;
  return FindInParents([ancestor](const GameObject& g) { return &g == ancestor; }) != nullptr;
}
