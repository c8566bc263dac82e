/*
 * Covers object creation, activation, layers and the taking of components. SetActive and Attach
 * update this object first and then call the World, so that its work on the hierarchy or on a
 * component starts from the new state.
 */
#include "platform/scene/game_object.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"

namespace engine {

GameObject::GameObject(World* world, std::string name)
    : world_(world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateGameObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("GameObject.SetLayer: layer " + std::to_string(layer) + " is outside 0-31");
    return;
  }
  layer_ = layer;
}

void GameObject::SetLayerRecursive(int layer) {
  SetLayer(layer);
  for (Transform* c : transform_.children()) c->game_object()->SetLayerRecursive(layer);
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  Transform* p = transform_.parent();
  // A root has no parent to inherit from, so it counts as sitting under an active one.
  world_->PropagateActive(this, p ? p->game_object()->active_in_hierarchy() : true);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner must be set before the World gets the component, because the component's own
  // GetComponent calls go through owner_.
  c->owner_ = this;
  components_.push_back(std::move(component));
  world_->Register(c);
  if (active_in_hierarchy_) world_->ActivateComponent(c);
  return c;
}

bool GameObject::SendMessage(std::string_view op) {
  bool any = false;
  // Index loop: an operation may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroy_pending()) continue;
    any |= c->InvokeOperation(op);
  }
  return any;
}

}  // namespace engine
