/*
 * Maps paths to template builders and builds each template when it is first loaded, handing back
 * the stored object on later loads.
 */
#include "platform/resources/resources.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/world.hpp"

#include <map>

namespace engine {
namespace {
struct Entry {
  Resources::Builder builder;
  Ref<GameObject> built;
};
// Constructed on first call, so a Register made during static initialisation finds it ready.
std::map<std::string, Entry, std::less<>>& Table() {
  static std::map<std::string, Entry, std::less<>> table;
  return table;
}
}  // namespace

// Replacing an entry drops its built template too, so the next Load runs the new builder.
void Resources::Register(std::string path, Builder builder) { Table()[std::move(path)] = Entry{std::move(builder), {}}; }

GameObject* Resources::Load(std::string_view path) {
  auto it = Table().find(path);
  if (it == Table().end()) {
    Log::Error("Resources.Load: no resource at '" + std::string(path) + "'");
    return nullptr;
  }
  if (!it->second.built) {
    World::TemplateScope scope(World::Current(), /*outlive_scenes=*/true);
    it->second.built = it->second.builder();
  }
  return it->second.built.get();
}

std::vector<std::string> Resources::Paths() {
  std::vector<std::string> out;
  for (auto& [p, e] : Table()) out.push_back(p);
  return out;
}

void Resources::ForgetBuilt() {
  // Builders stay registered, so a later Load builds afresh.
  for (auto& [p, e] : Table()) e.built = nullptr;
}

}  // namespace engine
