// PhysicsServer3D costs: ray casts against 1,000 colliders, and one fixed step of
// a settled pile of 300 dynamic boxes (asleep as it would be, and kept awake).
#include "platform/physics/physics_server_3d.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace engine;

// Small deterministic generator so every run casts the same rays.
struct Lcg {
  uint64_t s = 12345;
  float Next() {
    // Unsigned overflow wraps the state modulo 2^64, which is well defined, so the sequence is the
    // same on each platform.
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    // Takes bits 40 to 63, since the low bits of a generator with a power-of-two modulus repeat
    // quickly. The 24-bit value fits a float exactly, and dividing by 0xffffff makes both 0 and 1
    // possible results.
    return float((s >> 40) & 0xffffff) / float(0xffffff);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

void BM_Raycast1000Colliders(benchmark::State& state) {
  PhysicsServer3D server;
  Lcg rng;
  for (int i = 0; i < 1000; ++i) {
    BodyDesc d;
    d.type = i % 3 == 0 ? BodyType::Dynamic : BodyType::Static;
    d.use_gravity = false;
    // Braces evaluate their elements left to right, so the draws land on x, y, z in a fixed order;
    // plain function arguments would not promise that.
    d.position = {rng.Range(-20, 20), rng.Range(-20, 20), rng.Range(-20, 20)};
    d.rotation = math::FromEuler({rng.Range(0, 360), rng.Range(0, 360), 0});
    ShapeDesc s;
    s.type = i % 2 ? ShapeType::Box : ShapeType::Sphere;
    s.half_extents = Vec3(rng.Range(0.2f, 1.0f));
    s.radius = rng.Range(0.2f, 1.0f);
    // Multiples of 10 are even, so the 100 triggers are all spheres.
    s.is_trigger = i % 10 == 0;
    d.layer = i % 4;
    d.shapes.push_back(s);
    server.CreateBody(d);
  }
  std::vector<Ray> rays;
  for (int i = 0; i < 1024; ++i) {
    // Rays cross the whole cloud from z = -30 towards z = 30. The longest such path is about 87.5
    // units, so the cast length of 100 reaches past its aim point.
    Vec3 from{rng.Range(-25, 25), rng.Range(-25, 25), -30};
    Vec3 to{rng.Range(-20, 20), rng.Range(-20, 20), 30};
    rays.push_back(Ray{from, glm::normalize(to - from)});
  }
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    // The mask wraps the index because 1024 is a power of two: cast 1024 uses ray 0 again.
    const Ray& r = rays[i++ & 1023];
    auto hit = server.Raycast(r.origin, r.direction, 100.0f, kDefaultRaycastMask, true);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
  state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_Raycast1000Colliders);

void BM_StepSettledPile300(benchmark::State& state) {
  const bool keep_awake = state.range(0) != 0;
  PhysicsServer3D server;
  BodyDesc ground;
  ground.type = BodyType::Static;
  // Half a unit down with a half height of 0.5 puts the top face at y = 0, where the lowest boxes
  // start.
  ground.position = {0, -0.5f, 0};
  ground.shapes.push_back(ShapeDesc{.half_extents = {30, 0.5f, 30}});
  server.CreateBody(ground);
  std::vector<BodyHandle> boxes;
  Lcg rng;
  for (int i = 0; i < 300; ++i) {
    // A 10 x 10 block three boxes high, jittered and turned a little so contacts are uneven.
    int col = i % 100, level = i / 100;
    BodyDesc d;
    // Box 234 has level 2 and col 34, so before jitter it sits at x = -0.6, y = 2.54, z = -1.7.
    // The 1.1 spacing leaves 0.1 between unit boxes, which opposite jitters of 0.05 can just use
    // up.
    d.position = {float(col % 10) * 1.1f - 5 + rng.Range(-0.05f, 0.05f), 0.5f + float(level) * 1.02f,
                  float(col / 10) * 1.1f - 5 + rng.Range(-0.05f, 0.05f)};
    d.rotation = math::AngleAxis(rng.Range(-10, 10), math::kUp);
    d.shapes.push_back(ShapeDesc{.half_extents = Vec3(0.5f)});
    boxes.push_back(server.CreateBody(d));
  }
  for (int i = 0; i < 400; ++i) server.Step();  // 8 s: the pile settles (and falls asleep)
  int asleep = 0;
  // Counted before the timed loop, as waking the boxes there would change the answer.
  for (BodyHandle b : boxes) asleep += server.IsSleeping(b);
  for (auto _ : state) {
    // Repeated before each step so that no box stays asleep from the step before; the wake calls
    // are part of the measured time.
    if (keep_awake)
      for (BodyHandle b : boxes) server.WakeUp(b);
    server.Step();
  }
  state.counters["asleep_before"] = asleep;
  // This and the step time below are read once after the loop, not averaged over the iterations.
  state.counters["events_per_step"] = double(server.CollisionEvents().size());
  state.counters["step_ms"] = server.LastStepMilliseconds();
}
BENCHMARK(BM_StepSettledPile300)->Arg(0)->Arg(1)->ArgName("keep_awake")->Unit(benchmark::kMillisecond);

}  // namespace
