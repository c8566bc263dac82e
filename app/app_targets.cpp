#include "app/app_targets.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/scene/world.hpp"

namespace plumora {

void InstallEngineSystems(engine::Engine& engine) { engine.AddSystem<engine::PhysicsSystem>(); }

void InstallUi(engine::Engine& engine) {}

void ApplySafeArea() {
  engine::ScreenState& s = engine::Screen::State();
  if (!s.safe_area_overridden) s.safe_area = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

ScriptTargets MakeScriptTargets() {
  ScriptTargets t;
  t.object_center = [](const std::string& name) -> std::optional<engine::Vec2> {
    engine::GameObject* obj = engine::World::Current().Find(name);
    engine::Camera* cam = engine::Camera::main();
    if (!obj || !cam) return std::nullopt;
    engine::Vec3 p = cam->WorldToScreenPoint(obj->transform()->position());
    if (p.z <= 0) return std::nullopt;
    return engine::Vec2(p.x, p.y);
  };
  return t;
}

}  // namespace plumora
