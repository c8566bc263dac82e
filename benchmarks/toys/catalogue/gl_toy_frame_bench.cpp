// A toy's world frame at 720 x 1280 drawn by the GL server (Mesa's software rasteriser where there is no GPU
// driver), read back so that the drawing is finished: still opaque draws merged (second argument 1) or each
// alone (0). Under callgrind, --toggle-collect='*DrawToyFrame*' counts the drawn frames alone. Needs a display.
#include <benchmark/benchmark.h>

#include "benchmarks/support/toy_harness.hpp"
#include "platform/graphics/render_system.hpp"
#include "platform/log/log.hpp"
#include "platform/render/render_server.hpp"
#include "platform/window/window_server.hpp"

#include <memory>

namespace {

engine::WindowServer* Window() {
  static std::unique_ptr<engine::WindowServer> window = [] {
    auto w = engine::CreateWindowServer(engine::WindowBackend::Sdl);
    engine::WindowDesc desc;
    desc.width = 720;
    desc.height = 1280;
    desc.vsync = false;
    return w->Init(desc) ? std::move(w) : nullptr;
  }();
  return window.get();
}

__attribute__((noinline)) void DrawToyFrame(engine::RenderServer& gl, const engine::RenderFrame& frame,
                                            engine::TextureData& img) {
  gl.Submit(frame);
  gl.ReadLastFrame(img, nullptr);
}

void BM_GlToyFrame(benchmark::State& state) {
  if (!Window()) {
    state.SkipWithError("no display");
    return;
  }
  bench_support::ToyHarness h(int(state.range(0)));
  h.eng->Advance(1.5f);  // past the opening
  engine::RenderFrame frame;
  engine::RenderSystem(nullptr).BuildFrame(frame);
  frame.target_width = frame.render_width = 720;
  frame.target_height = frame.render_height = 1280;
  engine::RenderDesc desc;
  desc.batch_meshes = int(state.range(1));
  auto gl = engine::CreateRenderServer(engine::RenderBackend::Gl);
  if (!gl->Init(desc)) {
    state.SkipWithError(gl->error().c_str());
    return;
  }
  engine::TextureData img;
  for (int i = 0; i < 3; ++i) {  // programs built, merged meshes baked
    gl->Submit(frame);
    gl->ReadLastFrame(img, nullptr);
  }
  for (auto _ : state) DrawToyFrame(*gl, frame, img);
  state.counters["draw_calls"] = gl->stats().draw_calls;
  state.counters["triangles"] = gl->stats().triangles;
  gl->Shutdown();
}
// Corn cob, squishy ball, fidget cube, pop-it board, switch board, bubble fidget.
BENCHMARK(BM_GlToyFrame)
    ->ArgsProduct({{180, 58, 46, 63, 10, 57}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
