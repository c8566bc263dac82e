// GameObject: a named node of the object tree with a tag, a layer (0-31),
// an active flag, a transform and components.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/transform.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  GameObject(World* world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  /// Makes a new active root object in the scene being built or the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  /// Layer 0 to 31.
  void SetLayer(int layer);
  /// Sets the layer on this object and every descendant.
  void SetLayerRecursive(int layer);

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  /// Activates or deactivates; deactivation disables components and stops their routines.
  void SetActive(bool active);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene* scene() const { return scene_; }
  World* world() const { return world_; }

  /// Adds a component; runs Awake (and OnEnable) at once when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* ptr = owned.get();
    Attach(std::move(owned));
    return ptr;
  }
  /// Attaches an already made component (takes ownership).
  Component* Attach(std::unique_ptr<Component> component);

  /// First component of type T, enabled or not; nullptr when none.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending()) out.push_back(t);
    return out;
  }
  /// Depth-first search of this object and its descendants.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->game_object()->GetComponentInChildren<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, include_inactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->game_object()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Runs operation `op` on every component of this object that has it, in order.
  /// Returns whether any component had it. Nothing happens when none does.
  bool SendMessage(std::string_view op);

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->game_object()->CollectInChildren<T>(out, include_inactive);
  }

  World* world_;
  Scene* scene_ = nullptr;
  Scene* template_owner_ = nullptr;  // a template root: the scene it dies with (nullptr: the world)
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return owner_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return owner_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return owner_->GetComponentsInChildren<T>(inc);
}

}  // namespace engine
