// Cost of the geometry kit: one split of a 5,000-triangle mesh (with and
// without building its hull), a shatter into 16 pieces, and what the frame
// thread pays while a slice runs on the worker (the request, each frame that
// polls it, and the frame that builds the two piece objects).
#include "platform/content/mesh_library.hpp"
#include "platform/engine/engine.hpp"
#include "platform/geometry/async_sliceable.hpp"
#include "platform/geometry/mesh_shatter.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/world.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace engine;

// 72 x 36 uv sphere: 5,040 triangles.
MeshPtr Mesh5000() { return content::Sphere({.radius = 1, .segments = 72, .rings = 36}); }

// The hull is built before the loop, so only the split is timed.
void BM_Split5000Triangles(benchmark::State& state) {
  const geometry::Hull hull = geometry::Hull::FromMesh(*Mesh5000());
  state.counters["triangles"] = static_cast<double>(hull.triangle_count());
  for (auto _ : state) {
    auto r = geometry::SplitHull(hull, {0.1f, 0.2f, 0}, glm::normalize(Vec3(0.3f, 1, 0.2f)));
    // Keeps the result in use, so the compiler cannot drop the work being timed.
    benchmark::DoNotOptimize(r.front.indices.data());
  }
}
BENCHMARK(BM_Split5000Triangles)->Unit(benchmark::kMillisecond);

// Makes the same cut as BM_Split5000Triangles but rebuilds the hull in each iteration; the
// difference between the two is the cost of the hull.
void BM_HullAndSplit5000Triangles(benchmark::State& state) {
  const MeshPtr mesh = Mesh5000();
  for (auto _ : state) {
    auto r = geometry::SplitHull(geometry::Hull::FromMesh(*mesh), {0.1f, 0.2f, 0}, glm::normalize(Vec3(0.3f, 1, 0.2f)));
    benchmark::DoNotOptimize(r.front.indices.data());
  }
}
BENCHMARK(BM_HullAndSplit5000Triangles)->Unit(benchmark::kMillisecond);

// Uses a smaller sphere, 32 x 16, which by the same count has 960 triangles. The seed starts at 1
// and grows with each iteration, so the time averages over many seeds, and the same sequence
// repeats in each run.
void BM_ShatterInto16(benchmark::State& state) {
  const geometry::Hull hull = geometry::Hull::FromMesh(*content::Sphere({.radius = 1, .segments = 32, .rings = 16}));
  uint32_t seed = 1;
  for (auto _ : state) {
    auto pieces = geometry::ShatterHull(hull, 16, seed++);
    benchmark::DoNotOptimize(pieces.data());
  }
}
BENCHMARK(BM_ShatterInto16)->Unit(benchmark::kMillisecond);

// The reported iteration time also covers creating the object and waiting for the worker; the
// three counters hold what the frame thread pays.
void BM_FrameThreadWhileSlicing(benchmark::State& state) {
  Log::SetEcho(false);
  Engine eng;
  const MeshPtr mesh = Mesh5000();
  using Clock = std::chrono::steady_clock;
  double request = 0, polling = 0, delivery = 0;
  int64_t polls = 0, slices = 0;
  for (auto _ : state) {
    GameObject* go = GameObject::Create("Sliced");
    go->AddComponent<MeshRenderer>(mesh, materials::Plastic(Color(1, 1, 1, 1)));
    go->AddComponent<MeshCollider>()->convex = true;
    auto* s = go->AddComponent<geometry::AsyncSliceable>();
    s->max_wait_frames = 1000;
    // Gives the new object its first frame before the clock starts, so that cost is in none of the
    // counters.
    eng.Tick(1.0f / 60);
    bool done = false;
    auto t0 = Clock::now();
    // Destroys the pieces, either of which may be null, so they don't pile up and slow later
    // iterations.
    s->Slice(geometry::Plane::FromPoint({1, 0, 0}, {0.2f, 0, 0}), 0, [&](const geometry::SliceResult& r) {
      done = true;
      if (r.positive) Destroy(r.positive);
      if (r.negative) Destroy(r.negative);
    });
    request += std::chrono::duration<double>(Clock::now() - t0).count();
    while (!done) {
      auto f0 = Clock::now();
      eng.Tick(1.0f / 60);
      double dt = std::chrono::duration<double>(Clock::now() - f0).count();
      // The tick that ran the callback counts as the delivery: if it comes in the fifth tick, four
      // are polls.
      if (done) {
        delivery += dt;
      } else {
        polling += dt;
        ++polls;
      }
    }
    eng.Tick(1.0f / 60);
    ++slices;
  }
  state.counters["request_ms"] = request / double(slices) * 1e3;
  // No polls are counted when the first tick already delivers, and the check avoids dividing zero
  // by zero.
  state.counters["polling_frame_ms"] = polls ? polling / double(polls) * 1e3 : 0.0;
  state.counters["delivery_frame_ms"] = delivery / double(slices) * 1e3;
}
// The fixed count makes the counters means over 20 slices.
BENCHMARK(BM_FrameThreadWhileSlicing)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
