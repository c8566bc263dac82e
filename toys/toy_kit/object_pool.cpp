/*
 * Supplies toy objects, either reused from the front of a list or newly copied from a template.
 */
#include "toys/toy_kit/object_pool.hpp"

#include "platform/scene/world.hpp"

namespace toy_kit {

engine::GameObject* TakeOldest(std::vector<engine::Ref<engine::GameObject>>& pool) {
  while (!pool.empty()) {
    engine::GameObject* obj = pool.front().get();
    // Erasing before the check drops dead entries too and lets the loop end.
    pool.erase(pool.begin());
    if (obj) return obj;
  }
  return nullptr;
}

engine::GameObject* ActiveCopy(const engine::GameObject* tpl, engine::Transform* parent) {
  if (!tpl) return nullptr;
  engine::GameObject* copy = engine::Instantiate(tpl, parent);
  copy->SetActive(true);
  return copy;
}

}  // namespace toy_kit
