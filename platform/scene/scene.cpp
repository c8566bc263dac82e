/*
 * Keeps one process-wide table of scene builders keyed by index, and derives a loaded scene's root
 * objects from its root transforms.
 */
#include "platform/scene/scene.hpp"

#include "platform/scene/game_object.hpp"

#include <algorithm>
#include <map>

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (Transform* t : roots_) out.push_back(t->game_object());
  return out;
}

namespace {
std::map<int, SceneInfo>& Registry() {
  // Built on first use, so registrations run by static initialisers in other source files find a
  // live map in whatever order they run.
  static std::map<int, SceneInfo> registry;
  return registry;
}
}  // namespace

void SceneRegistry::Register(SceneInfo info) { Registry()[info.index] = std::move(info); }

void SceneRegistry::Unregister(int index) { Registry().erase(index); }

const SceneInfo* SceneRegistry::Find(int index) {
  auto it = Registry().find(index);
  return it == Registry().end() ? nullptr : &it->second;
}

const SceneInfo* SceneRegistry::Find(std::string_view name) {
  // Walks in index order, so of two scenes sharing a name the lower index wins.
  for (auto& [index, info] : Registry())
    if (info.name == name) return &info;
  return nullptr;
}

std::vector<const SceneInfo*> SceneRegistry::All() {
  std::vector<const SceneInfo*> out;
  for (auto& [index, info] : Registry()) out.push_back(&info);
  return out;
}

}  // namespace engine
