/*
 * Connects the engine's systems with the app through callbacks. The UI collector and the vibration
 * hook hang on the RenderSystem, so that must be added before InstallUi and InstallDevice; without
 * it they leave their callback unset and report nothing. The script's callbacks look up names when
 * they are called, not when they are made.
 */
#include "app/app_targets.hpp"

#include "platform/device/device_backend_desktop.hpp"
#include "platform/engine/engine.hpp"
#include "platform/graphics/render_system.hpp"
#include "platform/engine/screen.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/physics_system_2d.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/safe_area.hpp"
#include "platform/ui/ui_automation.hpp"
#include "platform/ui/ui_collect.hpp"

#include <chrono>
#include <cmath>

namespace plumora {

void InstallEngineSystems(engine::Engine& engine) {
  engine.AddSystem<engine::PhysicsSystem>();
  engine.AddSystem<engine::PhysicsSystem2D>();
}

void InstallUi(engine::Engine& engine) {
  engine.AddSystem<engine::EventSystem>();
  if (auto* render = engine.GetSystem<engine::RenderSystem>())
    render->ui_collector = [](std::vector<engine::UiDrawList>& out, engine::Vec2 screen) { engine::CollectUi(out, screen); };
}

void InstallDeviceBackend(bool headless) {
  if (headless) return;  // the recording twin stays
  engine::device::SetBackend(std::make_unique<engine::device::DesktopDeviceBackend>());
}

// Assigns the frame hook outright, replacing an earlier one, so code that wraps the hook, as
// AppRunner does for the inspector, has to run after this.
void InstallDevice(engine::Engine& engine, bool headless) {
  if (headless) return;
  auto* render = engine.GetSystem<engine::RenderSystem>();
  if (!render) return;
  // A buzz nudges every camera sideways for its length: a user sees the vibration.
  render->frame_hook = [](engine::RenderFrame& frame) {
    engine::device::Buzz buzz = engine::device::LastBuzz();
    if (buzz.at < 0) return;
    // buzz.at is compared with this value, so it has to be in seconds of the steady clock.
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // The extra 0.06 s keeps short buzzes visible. A 40 ms buzz lasts 0.1 s here; at age 0.05 the
    // fade is 0.5 and the amount is 0.006 * sin(5.5), about -0.0042.
    double age = now - buzz.at, length = buzz.ms / 1000.0 + 0.06;
    if (age < 0 || age > length) return;
    float amount = 0.012f * static_cast<float>(1.0 - age / length) * std::sin(static_cast<float>(age) * 110.0f);
    for (auto& cam : frame.cameras) {
      engine::Vec3 right = cam.rotation * engine::Vec3(1, 0, 0);
      // An orthographic shift grows with the view size, so it covers the same share of the picture
      // at any zoom; other cameras use a fixed factor.
      float scale = cam.orthographic ? cam.ortho_size : 3.0f;
      cam.position += right * amount * scale;
    }
  };
}

void ApplySafeArea() { engine::ApplySafeAreaFromEnvironment(); }

ScriptTargets MakeScriptTargets() {
  ScriptTargets t;
  t.widget_center = [](const std::string& name) -> std::optional<engine::Vec2> {
    engine::RectTransform* rect = engine::FindUiRect(name);
    if (!rect) return std::nullopt;
    return engine::ScreenRectOf(rect).Center();
  };
  t.scroll_into_view = [](const std::string& name) {
    if (engine::RectTransform* rect = engine::FindUiRect(name)) engine::ScrollIntoView(rect);
  };
  t.object_center = [](const std::string& name) -> std::optional<engine::Vec2> {
    engine::GameObject* obj = engine::World::Current().Find(name);
    engine::Camera* cam = engine::Camera::main();
    if (!obj || !cam) return std::nullopt;
    engine::Vec3 p = cam->WorldToScreenPoint(obj->transform()->position());
    // A point at or behind the camera has no usable screen position, so it is reported like a
    // missing object.
    if (p.z <= 0) return std::nullopt;
    return engine::Vec2(p.x, p.y);
  };
  return t;
}

}  // namespace plumora
