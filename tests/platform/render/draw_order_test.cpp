// Draw order: queues first, opaque front to back, blended by sorting order
// then back to front, layers filtered by the camera's mask.
#include "platform/render/draw_order.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

MeshPtr Triangle() {
  auto m = std::make_shared<MeshData>();
  m->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  m->indices = {0, 1, 2};
  return m;
}

MaterialPtr Material(ShadingModel shading, int queue = -1) {
  auto m = std::make_shared<MaterialData>();
  m->shading = shading;
  m->render_queue = queue;
  return m;
}

Mat4 At(float z) { return glm::translate(Mat4(1), Vec3(0, 0, z)); }

struct OrderFixture : ::testing::Test {
  CameraData cam;
  RenderFrame frame;
  MeshPtr tri = Triangle();
  OrderFixture() { cam.position = {0, 0, 0}; }
  std::vector<int> Order() {
    std::vector<int> ids;
    for (const DrawItem& it : BuildDrawOrder(frame, cam)) ids.push_back(int(it.kind) * 100 + it.index);
    return ids;
  }
};

TEST_F(OrderFixture, OpaqueFrontToBackThenBlendedBackToFront) {
  auto lit = Material(ShadingModel::Lit);
  auto glass = Material(ShadingModel::TransparentLit);
  frame.meshes = {{tri, At(5), glass}, {tri, At(9), lit}, {tri, At(2), lit}, {tri, At(12), glass},
                  {tri, At(7), Material(ShadingModel::Additive)}};
  EXPECT_EQ(Order(), (std::vector<int>{2, 1, 3, 4, 0}));
}

TEST_F(OrderFixture, QueuesOutrankDistanceAndSortingOrderOutranksDistance) {
  frame.meshes = {{tri, At(1), Material(ShadingModel::Lit, render_queue::kTransparent + 10)},
                  {tri, At(20), Material(ShadingModel::Lit, render_queue::kBackground)}};
  SpriteDraw near_sprite, far_sprite;
  near_sprite.model = At(2);
  near_sprite.sorting_order = 5;
  far_sprite.model = At(30);
  frame.sprites = {near_sprite, far_sprite};
  ParticleBatch burst;
  burst.particles = {{Vec3(0, 0, 10)}, {Vec3(0, 0, 14)}};
  frame.particles = {burst};
  // Background mesh, then queue 3000 by sorting order (far sprite, particles at 12,
  // then the near sprite with order 5), then the mesh in queue 3010.
  EXPECT_EQ(Order(), (std::vector<int>{1, 101, 200, 100, 0}));
}

TEST_F(OrderFixture, CullingMaskAndEmptyItemsAreSkipped) {
  frame.meshes = {{tri, At(5), nullptr, 3}, {tri, At(6), nullptr, 0}, {nullptr, At(7)},
                  {std::make_shared<MeshData>(), At(8)}};
  SpriteDraw invisible;
  invisible.color.a = 0;
  frame.sprites = {invisible};
  frame.particles = {ParticleBatch{}};
  cam.culling_mask = ~(1u << 3);
  EXPECT_EQ(Order(), (std::vector<int>{1}));
}

TEST_F(OrderFixture, BlendedMeshesSortByBoundsCentreAndTiesKeepSubmissionOrder) {
  // Both transforms sit at the origin; the second mesh's geometry is far away.
  auto far_mesh = std::make_shared<MeshData>(*tri);
  for (auto& p : far_mesh->positions) p.z += 40;
  auto glass = Material(ShadingModel::TransparentUnlit);
  frame.meshes = {{tri, At(0), glass}, {far_mesh, At(0), glass}, {tri, At(0), glass}};
  EXPECT_EQ(Order(), (std::vector<int>{1, 0, 2}));

  cam.orthographic = true;  // distance along the forward axis: sideways offsets do not count
  frame.meshes = {{tri, glm::translate(Mat4(1), Vec3(50, 0, 5)), glass}, {tri, At(6), glass}};
  EXPECT_EQ(Order(), (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace engine
