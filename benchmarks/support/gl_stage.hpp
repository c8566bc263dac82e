// A 720 x 1280 window with a GL render server on it, for the benchmarks that draw (header only: the engine
// benchmarks link the engine alone).
#pragma once

#include "platform/log/log.hpp"
#include "platform/render/render_server.hpp"
#include "platform/window/window_server.hpp"

#include <memory>
#include <string>

namespace bench_support {

struct GlStage {
  std::unique_ptr<engine::WindowServer> window;
  std::unique_ptr<engine::RenderServer> render;
  std::string error;  // empty when both are up

  GlStage() {
    engine::Log::SetEcho(false);
    window = engine::CreateWindowServer(engine::WindowBackend::Sdl);
    engine::WindowDesc desc;
    desc.width = 720;
    desc.height = 1280;
    desc.vsync = false;
    desc.resizable = false;
    desc.high_dpi = false;
    if (!window->Init(desc)) {
      error = "no GL window (needs a display or SDL's offscreen driver): " + window->error();
      return;
    }
    render = engine::CreateRenderServer(engine::RenderBackend::Gl);
    if (!render->Init({})) error = "GL renderer failed: " + render->error();
  }

  /// Sizes `frame` for the window: rendered at 720 x 1280, shown at the window's drawable size.
  void Size(engine::RenderFrame& frame) const {
    const engine::IVec2 ds = window->DrawableSize();
    frame.target_width = ds.x;
    frame.target_height = ds.y;
    frame.render_width = 720;
    frame.render_height = 1280;
  }
};

}  // namespace bench_support
