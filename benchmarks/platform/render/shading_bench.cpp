// Cost of shading a pixel on the machine's GL (software llvmpipe on CI), one case per kind of surface: a
// 720 x 1280 frame whose four cameras each clear it and fill it with one quad facing them, drawn and presented
// each iteration. ns_per_pixel spreads the frame's time (the copy to the window included) over four screens of
// pixels. Needs a GL context: without one every case is skipped with a message.
#include "benchmarks/support/gl_stage.hpp"
#include "platform/render/material_presets.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace engine {
namespace {

MeshPtr Quad(float half) {
  auto m = std::make_shared<MeshData>();
  m->positions = {{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}};
  m->normals.assign(4, Vec3(0, 0, -1));
  m->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

TexturePtr Checker() {
  auto t = std::make_shared<TextureData>();
  t->width = t->height = 256;
  t->rgba.resize(256 * 256 * 4);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* p = &t->rgba[size_t(y * 256 + x) * 4];
      const bool on = ((x / 32) + (y / 32)) % 2 == 0;
      p[0] = on ? 240 : 90;
      p[1] = on ? 200 : 120;
      p[2] = on ? 150 : 210;
      p[3] = 255;
    }
  return t;
}

constexpr int kScreens = 4;

struct Stage : bench_support::GlStage {
  RenderFrame Frame(MaterialPtr material) const {
    RenderFrame frame;
    Size(frame);
    CameraData cam;
    cam.position = {0, 0, -10};
    cam.fov_degrees = 60;
    cam.clear = CameraClear::Color;
    frame.cameras.assign(kScreens, cam);
    frame.lighting.sun.direction = glm::normalize(Vec3(0.3f, -0.6f, 0.8f));
    // 24 units square: the view at 10 units (60 degrees high) is 11.5 units high and narrower than that.
    frame.meshes.push_back({Quad(12.0f), Mat4(1.0f), std::move(material)});
    return frame;
  }
};

Stage& GetStage() {
  static Stage stage;
  return stage;
}

void Shade(benchmark::State& state, const std::function<MaterialPtr()>& make) {
  Stage& s = GetStage();
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  const RenderFrame frame = s.Frame(make());
  s.render->Submit(frame);  // builds the program outside the timing
  s.window->Present();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    s.render->Submit(frame);
    s.window->Present();
  }
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  state.counters["ns_per_pixel"] = ns / (double(state.iterations()) * kScreens * 720.0 * 1280.0);
  state.SetLabel(s.render->DeviceName());
}

void BM_ShadeLitPlastic(benchmark::State& state) {
  Shade(state, [] { return materials::Plastic(Color::Hex(0x3C8DFF)); });
}
void BM_ShadeLitSilicone(benchmark::State& state) {
  Shade(state, [] { return materials::Silicone(Color::Hex(0xFF7EB6)); });
}
void BM_ShadeLitMetal(benchmark::State& state) {
  Shade(state, [] { return materials::Metal(Color::Hex(0xF2C14E)); });
}
void BM_ShadeLitTextured(benchmark::State& state) {
  Shade(state, [] {
    auto m = std::const_pointer_cast<MaterialData>(materials::Plastic(Color::Hex(0xFFFFFF)));
    m->main_texture = Checker();
    return m;
  });
}
void BM_ShadeUnlit(benchmark::State& state) {
  Shade(state, [] {
    auto m = std::make_shared<MaterialData>();
    m->shading = ShadingModel::Unlit;
    m->color = Color::Hex(0x7BE0A0);
    return m;
  });
}
void BM_ShadeUnlitTextured(benchmark::State& state) {
  Shade(state, [] {
    auto m = std::make_shared<MaterialData>();
    m->shading = ShadingModel::Unlit;
    m->main_texture = Checker();
    return m;
  });
}

}  // namespace

BENCHMARK(BM_ShadeLitPlastic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShadeLitSilicone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShadeLitMetal)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShadeLitTextured)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShadeUnlit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShadeUnlitTextured)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace engine
