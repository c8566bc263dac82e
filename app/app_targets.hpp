// Wiring between the app and the engine's layers: which systems the engine
// runs, the UI collector, and how the script finds widgets and objects.
#pragma once

#include "app/script_runner.hpp"

namespace engine {
class Engine;
}

namespace plumora {

/// Adds the systems that run before drawing (physics, ...).
void InstallEngineSystems(engine::Engine& engine);
/// Connects the UI layer to the render system.
void InstallUi(engine::Engine& engine);
/// With a window, the view nudge that shows a vibration.
void InstallDevice(engine::Engine& engine, bool headless);
/// With a window, the desktop device backend (haptics, opening links); headless keeps the recording twin. Its
/// haptic probe waits until the first frame is up.
void InstallDeviceBackend(bool headless);
/// Applies the safe area (PLUMORA_SAFE_AREA or the whole screen).
void ApplySafeArea();
/// How --script finds widgets and scene objects.
ScriptTargets MakeScriptTargets();

}  // namespace plumora
