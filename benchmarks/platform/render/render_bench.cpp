// Render server frame cost on the machine's GL (software llvmpipe on CI):
// 50 lit meshes, 2,000 particles and a full-screen UI at 720 x 1280, with the
// multisampling the renderer picks for the driver (none under a software
// rasteriser, 4x on a hardware one), submitted and presented each iteration. A
// second case also deforms 8 meshes per frame (vertex re-upload). Needs a GL
// context: without one (no display and no offscreen EGL) every case is skipped
// with a message.
#include "benchmarks/support/gl_stage.hpp"
#include "platform/render/material_presets.hpp"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <random>

namespace engine {
namespace {

MeshPtr Sphere(float r, int seg) {
  auto m = std::make_shared<MeshData>();
  int w = seg * 2 + 1;
  for (int y = 0; y <= seg; ++y)
    for (int x = 0; x < w; ++x) {
      float th = float(y) / seg * glm::pi<float>(), ph = float(x) / (w - 1) * 2 * glm::pi<float>();
      Vec3 n(std::sin(th) * std::cos(ph), -std::cos(th), std::sin(th) * std::sin(ph));
      m->positions.push_back(n * r);
      m->normals.push_back(n);
      m->uvs.push_back({float(x) / (w - 1), float(y) / seg});
    }
  for (int y = 0; y < seg; ++y)
    for (int x = 0; x < w - 1; ++x) {
      uint32_t a = y * w + x, b = a + 1, c = a + w, d = c + 1;
      m->indices.insert(m->indices.end(), {a, c, b, b, c, d});  // clockwise from outside
    }
  return m;
}

struct Scene : bench_support::GlStage {
  RenderFrame frame;
  std::vector<MeshPtr> meshes;
  std::vector<Vec3> rest;  // rest positions of the first mesh, for deformation

  Scene() {
    if (error.empty()) Build();
  }

  void Build() {
    Size(frame);
    CameraData cam;
    cam.position = {0, 9, -11};
    cam.rotation = math::LookRotation(-cam.position);
    cam.fov_degrees = 50;
    frame.cameras.push_back(cam);
    for (int i = 0; i < 4; ++i)
      frame.lighting.point_lights.push_back({Vec3(i * 2.0f - 3, 1, 0), Color::Hex(0xFF80C0), 1, 4});

    std::vector<MaterialPtr> mats = {materials::Silicone(Color::Hex(0xFF7EB6)), materials::Plastic(Color::Hex(0x3C8DFF)),
                                     materials::Metal(Color::Hex(0xF2C14E)), materials::Silicone(Color::Hex(0x7BE0A0))};
    for (int i = 0; i < 50; ++i) {
      meshes.push_back(Sphere(0.5f, 20));  // 1,600 triangles each; separate meshes, as deforming toys have
      Mat4 m = glm::translate(Mat4(1), Vec3((i % 10) - 4.5f, 0.5f, (i / 10) * 1.1f - 2.0f));
      frame.meshes.push_back({meshes.back(), m, mats[i % mats.size()]});
    }
    rest = meshes[0]->positions;

    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int b = 0; b < 2; ++b) {
      ParticleBatch batch;
      batch.blend = b ? ParticleBlend::Additive : ParticleBlend::Alpha;
      for (int i = 0; i < 1000; ++i)
        batch.particles.push_back({Vec3(u(rng) * 4, 2 + u(rng) * 1.5f, u(rng) * 3), 0.1f + 0.1f * std::abs(u(rng)),
                                   Color(1, 0.8f, 0.4f, 0.7f), u(rng) * 180});
      frame.particles.push_back(batch);
    }

    auto atlas = std::make_shared<TextureData>();
    atlas->width = atlas->height = 256;
    atlas->rgba.assign(256 * 256 * 4, 255);
    for (size_t i = 3; i < atlas->rgba.size(); i += 4) atlas->rgba[i] = uint8_t((i / 4) % 251);
    UiDrawList ui;
    ui.canvas_size = {720, 1280};
    ui.quads.push_back({{0, 0, 720, 1280}, Color(1, 1, 1, 0.15f)});  // full-screen tint
    for (int i = 0; i < 24; ++i) {
      UiQuad q;
      q.rect = {30.0f + (i % 4) * 170, 100.0f + (i / 4) * 180, 150, 150};
      q.color = Color(1, 1, 1, 0.9f);
      q.corner_radius = 28;
      ui.quads.push_back(q);
    }
    for (int i = 0; i < 600; ++i) {  // glyph quads sharing one atlas
      UiQuad q;
      q.rect = {20.0f + (i % 40) * 17, 1150.0f - (i / 40) * 22, 14, 20};
      q.texture = atlas;
      q.uv = {(i % 16) / 16.0f, (i / 16 % 16) / 16.0f, 1 / 16.0f, 1 / 16.0f};
      q.color = Color(0.2f, 0.15f, 0.3f, 1);
      ui.quads.push_back(q);
    }
    frame.ui.push_back(ui);
  }

  void Deform(int frame_no, int count) {
    for (int k = 0; k < count; ++k) {
      MeshData& m = *meshes[k];
      float s = 1 + 0.1f * std::sin(frame_no * 0.3f + k);
      for (size_t i = 0; i < m.positions.size(); ++i) m.positions[i] = rest[i] * Vec3(1, s, 1);
      m.Touch();
    }
  }
};

Scene& GetScene() {
  static Scene scene;
  return scene;
}

void RunFrames(benchmark::State& state, int deforming) {
  Scene& s = GetScene();
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  int n = 0;
  for (auto _ : state) {
    if (deforming) s.Deform(n, deforming);
    s.window->PollInput();
    s.render->Submit(s.frame);
    s.window->Present();
    ++n;
  }
  const RenderStats& st = s.render->stats();
  state.counters["draw_calls"] = st.draw_calls;
  state.counters["triangles"] = st.triangles;
  state.counters["ui_quads"] = st.ui_quads;
  state.SetLabel(s.render->DeviceName());
}

void BM_RenderFrame(benchmark::State& state) { RunFrames(state, 0); }
void BM_RenderFrameDeforming8(benchmark::State& state) { RunFrames(state, 8); }

BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderFrameDeforming8)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace engine
