// Spring mesh deformer on a small sphere: the force falloff, the spring step,
// the rest sleep, the disable reset and the mesh write.
#include "toys/mesh_deformer/deformer_mesh.hpp"

#include "platform/content/mesh_library.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec3;
using Game_20::DeformerMesh;

class DeformerMeshTest : public testing_support::EngineTest {
 protected:
  // A sphere of radius 1 (local) at the origin, scaled by `scale`.
  DeformerMesh* MakeSphere(float scale = 1.0f) {
    engine::content::SphereDesc s;
    s.radius = 1.0f;
    s.segments = 24;
    s.rings = 12;
    engine::GameObject* go = engine::GameObject::Create("Soft");
    go->transform()->SetLocalScale(Vec3(scale));
    go->AddComponent<engine::MeshRenderer>(engine::content::Sphere(s), engine::materials::Silicone({1, 1, 1, 1}));
    DeformerMesh* d = go->AddComponent<DeformerMesh>();
    Frame();  // start
    return d;
  }
  static float MaxOffset(const DeformerMesh& d) {
    float m = 0;
    for (size_t i = 0; i < d.original_vertices().size(); ++i)
      m = std::max(m, glm::length(d.displaced_vertices()[i] - d.original_vertices()[i]));
    return m;
  }
  // Index of the vertex nearest `p` (local).
  static size_t Nearest(const DeformerMesh& d, Vec3 p) {
    size_t best = 0;
    for (size_t i = 0; i < d.original_vertices().size(); ++i)
      if (glm::length(d.original_vertices()[i] - p) < glm::length(d.original_vertices()[best] - p)) best = i;
    return best;
  }
};

TEST_F(DeformerMeshTest, StartCopiesTheMeshAndTakesTheXScale) {
  DeformerMesh* d = MakeSphere(2.0f);
  ASSERT_TRUE(d->is_started());
  EXPECT_FLOAT_EQ(d->uniform_scale(), 2.0f);
  const size_t n = d->deforming_mesh()->positions.size();
  EXPECT_GT(n, 0u);
  EXPECT_EQ(d->original_vertices().size(), n);
  EXPECT_EQ(d->displaced_vertices().size(), n);
  EXPECT_EQ(d->vertex_velocities().size(), n);
  // The renderer draws its own copy, not the shared asset.
  EXPECT_EQ(d->GetComponent<engine::MeshRenderer>()->mesh().get(), d->deforming_mesh());
}

TEST_F(DeformerMeshTest, ForceFalloffMatchesTheFormula) {
  DeformerMesh* d = MakeSphere();
  const float dt = 1.0f / 60.0f;
  engine::Time::State().delta_time = dt;
  // Force point on the +x axis at distance r (world) from the vertex at (1, 0, 0).
  struct Case {
    float r, expected_speed;  // force 10: 10 / (1 + k²r²) × dt, k = 4 below 0.5, else 5 (r + 1)
  };
  const Case cases[] = {{0.2f, 10.0f / (1 + 16 * 0.04f) * dt},
                        {0.49f, 10.0f / (1 + 16 * 0.49f * 0.49f) * dt},
                        {0.5f, 10.0f / (1 + 7.5f * 7.5f * 0.25f) * dt},
                        {1.5f, 10.0f / (1 + 12.5f * 12.5f * 2.25f) * dt}};
  const size_t v = Nearest(*d, Vec3(1, 0, 0));
  const Vec3 at = d->displaced_vertices()[v];
  for (const Case& c : cases) {
    d->OnDisable();  // zero velocities
    d->AddForceToVertex(static_cast<int>(v), at + Vec3(c.r, 0, 0), 10.0f);
    const Vec3 vel = d->vertex_velocities()[v];
    EXPECT_NEAR(glm::length(vel), c.expected_speed, 1e-5f) << "r " << c.r;
    EXPECT_LT(vel.x, 0) << "pushed from the point towards the vertex, r " << c.r;
  }
  // A vertex exactly at the force point gets no push.
  d->OnDisable();
  d->AddForceToVertex(static_cast<int>(v), at, 10.0f);
  EXPECT_EQ(d->vertex_velocities()[v], Vec3(0));
}

TEST_F(DeformerMeshTest, ForcesAddUpAndTheSpringBringsEveryVertexBack) {
  DeformerMesh* d = MakeSphere();
  const size_t top = Nearest(*d, Vec3(0, 1, 0));
  // One press a little above the top; two of them in one frame push twice as hard.
  d->AddDeformingForce(Vec3(0, 1.1f, 0), 10.0f);
  const float once = d->vertex_velocities()[top].y;
  d->AddDeformingForce(Vec3(0, 1.1f, 0), 10.0f);
  EXPECT_LT(once, 0);
  EXPECT_NEAR(d->vertex_velocities()[top].y, 2 * once, 1e-6f);
  // Held for half a second: a dent at the top, the bottom barely moves.
  for (int f = 0; f < 30; ++f) {
    d->AddDeformingForce(Vec3(0, 1.1f, 0), 10.0f);
    Frame();
  }
  const float dent = d->original_vertices()[top].y - d->displaced_vertices()[top].y;
  EXPECT_GT(dent, 0.15f);
  const size_t bottom = Nearest(*d, Vec3(0, -1, 0));
  EXPECT_LT(glm::length(d->displaced_vertices()[bottom] - d->original_vertices()[bottom]), 0.01f);
  // The mesh shows the dent with fresh normals.
  EXPECT_FLOAT_EQ(d->deforming_mesh()->positions[top].y, d->displaced_vertices()[top].y);
  // Released: the top overshoots past rest once (underdamped), then settles and the step sleeps.
  float highest = -1;
  for (int f = 0; f < 60; ++f) {
    Frame();
    highest = std::max(highest, d->displaced_vertices()[top].y - d->original_vertices()[top].y);
  }
  EXPECT_GT(highest, 0.0f);
  EXPECT_FALSE(d->is_resting());
  Advance(5.0f);
  EXPECT_TRUE(d->is_resting());
  EXPECT_EQ(MaxOffset(*d), 0.0f);
  EXPECT_EQ(d->deforming_mesh()->positions, d->original_vertices());
  // Asleep, frames write nothing; the next force wakes it.
  const uint64_t version = d->deforming_mesh()->version;
  Frame();
  EXPECT_EQ(d->deforming_mesh()->version, version);
  d->AddDeformingForce(Vec3(0, 1.1f, 0), 10.0f);
  Frame();
  EXPECT_GT(d->deforming_mesh()->version, version);
  EXPECT_GT(MaxOffset(*d), 0.0f);
}

TEST_F(DeformerMeshTest, WorldSizedDistancesFollowTheScale) {
  // The same press in world units on a sphere twice as large dents it as deep in world units.
  DeformerMesh* small = MakeSphere(1.0f);
  small->game_object()->SetActive(false);
  DeformerMesh* large = MakeSphere(2.0f);
  for (int f = 0; f < 20; ++f) {
    large->AddDeformingForce(Vec3(0, 2.1f, 0), 10.0f);
    Frame();
  }
  const size_t top = Nearest(*large, Vec3(0, 1, 0));
  const float large_dent = (large->original_vertices()[top].y - large->displaced_vertices()[top].y) * 2.0f;
  large->game_object()->SetActive(false);
  small->game_object()->SetActive(true);
  for (int f = 0; f < 20; ++f) {
    small->AddDeformingForce(Vec3(0, 1.1f, 0), 10.0f);
    Frame();
  }
  const float small_dent = small->original_vertices()[top].y - small->displaced_vertices()[top].y;
  EXPECT_GT(small_dent, 0.05f);
  EXPECT_NEAR(large_dent, small_dent, small_dent * 0.02f);
}

TEST_F(DeformerMeshTest, DisablingRestoresRestAndTheFirstFrameAfterEnablingShowsIt) {
  DeformerMesh* d = MakeSphere();
  for (int f = 0; f < 10; ++f) {
    d->AddDeformingForce(Vec3(0, 1.1f, 0), 10.0f);
    Frame();
  }
  const auto dented = d->deforming_mesh()->positions;
  d->SetEnabled(false);
  EXPECT_EQ(d->displaced_vertices(), d->original_vertices());
  for (const Vec3& v : d->vertex_velocities()) EXPECT_EQ(v, Vec3(0));
  Frame();
  EXPECT_EQ(d->deforming_mesh()->positions, dented);  // untouched while disabled
  d->SetEnabled(true);
  Frame();
  EXPECT_EQ(d->deforming_mesh()->positions, d->original_vertices());
  Frame();
  EXPECT_EQ(MaxOffset(*d), 0.0f);  // no residual motion
}

TEST_F(DeformerMeshTest, AFrameLongerThanTheDampingTimeReversesTheVelocity) {
  DeformerMesh* d = MakeSphere();
  const size_t top = Nearest(*d, Vec3(0, 1, 0));
  engine::Time::State().delta_time = 0.25f;  // 1 - 5 × 0.25 = -0.25
  d->AddForceToVertex(static_cast<int>(top), d->displaced_vertices()[top] + Vec3(0, 0.1f, 0), 10.0f);
  const float before = d->vertex_velocities()[top].y;
  ASSERT_LT(before, 0);
  d->UpdateVertex(static_cast<int>(top));
  EXPECT_NEAR(d->vertex_velocities()[top].y, before * -0.25f, 1e-6f);
}

TEST_F(DeformerMeshTest, SidewaysOverloadPushesAlongXAndAlwaysDown) {
  DeformerMesh* d = MakeSphere();
  const size_t v = Nearest(*d, Vec3(0, 0, -1));
  const Vec3 at = d->displaced_vertices()[v];
  const float dt = engine::Time::DeltaTime();
  for (float dy : {1.0f, -1.0f}) {
    d->OnDisable();
    d->AddForceToVertex(static_cast<int>(v), at, 3.0f, Vec3(0.5f, dy, 7.0f));
    // At the point itself: no radial part, a = dt × 3, push (2.5, -1, 0) × a.
    EXPECT_NEAR(d->vertex_velocities()[v].x, 2.5f * 3 * dt, 1e-6f);
    EXPECT_NEAR(d->vertex_velocities()[v].y, -3 * dt, 1e-6f);
    EXPECT_FLOAT_EQ(d->vertex_velocities()[v].z, 0.0f);
  }
}

}  // namespace
