// One frame of the spring mesh deformer on a dense sphere (10,449 vertices),
// headless: two fingers pressing (two force passes, the spring step, the
// mesh write with welded normals), and the flat cost of a frame once every
// vertex is back at rest.
#include <benchmark/benchmark.h>

#include "platform/content/mesh_library.hpp"
#include "platform/engine/engine.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/log/log.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "toys/mesh_deformer/deformer_mesh.hpp"

#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct DenseSphere {
  DenseSphere() {
    engine::Log::SetEcho(false);
    eng = std::make_unique<engine::Engine>();
    engine::content::SphereDesc s;
    s.radius = 2.0f;
    s.segments = 128;
    s.rings = 80;
    engine::GameObject* go = engine::GameObject::Create("Dense");
    go->AddComponent<engine::MeshRenderer>(engine::content::Sphere(s), engine::materials::Silicone({1, 1, 1, 1}));
    deformer = go->AddComponent<Game_20::DeformerMesh>();
    eng->Tick(kFrame);
  }
  std::unique_ptr<engine::Engine> eng;
  Game_20::DeformerMesh* deformer = nullptr;
};

void BM_DeformerFrameTwoFingers(benchmark::State& state) {
  DenseSphere s;
  for (auto _ : state) {
    s.deformer->AddDeformingForce({0.6f, 2.0f, -0.8f}, 10.0f);
    s.deformer->AddDeformingForce({-0.7f, 1.8f, -1.0f}, 10.0f);
    s.eng->Tick(kFrame);
  }
  state.counters["vertices"] = static_cast<double>(s.deformer->original_vertices().size());
}
BENCHMARK(BM_DeformerFrameTwoFingers)->Unit(benchmark::kMicrosecond);

void BM_DeformerFrameAtRest(benchmark::State& state) {
  DenseSphere s;
  // Pressed, released and left until every vertex rests.
  for (int f = 0; f < 30; ++f) {
    s.deformer->AddDeformingForce({0.6f, 2.0f, -0.8f}, 10.0f);
    s.eng->Tick(kFrame);
  }
  for (int f = 0; f < 60 * 20 && !s.deformer->is_resting(); ++f) s.eng->Tick(kFrame);
  if (!s.deformer->is_resting()) state.SkipWithError("the sphere did not come to rest");
  for (auto _ : state) s.eng->Tick(kFrame);
  state.counters["vertices"] = static_cast<double>(s.deformer->original_vertices().size());
}
BENCHMARK(BM_DeformerFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
