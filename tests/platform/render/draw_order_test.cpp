// Draw order: queues first, opaque front to back, blended by sorting order
// then back to front, layers filtered by the camera's mask, items outside the
// frustum left out.
#include "platform/render/draw_order.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
  cam.position = {0, 0, -10};  // in front of the camera's near plane
  frame.meshes = {{tri, At(0), glass}, {far_mesh, At(0), glass}, {tri, At(0), glass}};
  EXPECT_EQ(Order(), (std::vector<int>{1, 0, 2}));

  cam.orthographic = true;  // distance along the forward axis: sideways offsets do not count
  cam.position = {0, 0, -1};
  frame.meshes = {{tri, glm::translate(Mat4(1), Vec3(4.5f, 0, 5)), glass}, {tri, At(6), glass}};
  EXPECT_EQ(Order(), (std::vector<int>{1, 0}));
}

MeshPtr Box(float depth) {  // half extents 0.5, 0.5, depth / 2 about the origin
  auto m = std::make_shared<MeshData>();
  for (int i = 0; i < 8; ++i)
    m->positions.push_back(Vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, (i & 4 ? 0.5f : -0.5f) * depth));
  m->indices = {0, 1, 2};
  return m;
}
MeshPtr Tile() { return Box(0); }  // flat: its edges sit at one depth, where the view's edges are known
MeshPtr Cube() { return Box(1); }

TEST_F(OrderFixture, OpaqueSortByDepthOfTheBoundsCentre) {
  auto lit = Material(ShadingModel::Lit);
  auto deep = std::make_shared<MeshData>(*tri);  // transform near, geometry far behind it
  for (auto& p : deep->positions) p.z += 10;
  // Depth along the forward axis, not distance: the one off to the side at depth 10 is nearer than 11.
  frame.meshes = {{deep, At(5), lit}, {tri, At(11), lit}, {tri, glm::translate(Mat4(1), Vec3(5, 0, 10)), lit}};
  EXPECT_EQ(Order(), (std::vector<int>{2, 1, 0}));
}

TEST_F(OrderFixture, FrustumCullingKeepsEverythingThatReachesIntoTheView) {
  // Perspective camera at the origin looking along +z, 60 degrees, square view: at depth 10 the view's edges
  // are `edge` from the axis. Tiles are flat squares of half size 0.5 facing the camera.
  frame.render_width = frame.render_height = 100;
  cam.fov_degrees = 60;
  cam.near_plane = 0.3f;
  cam.far_plane = 100;
  const float edge = 10 * std::tan(30 * kDeg2Rad);
  auto lit = Material(ShadingModel::Lit);
  auto glass = Material(ShadingModel::TransparentLit);
  auto curled = Material(ShadingModel::Lit);
  curled->SetFloat("_Curl", 2.0f);
  auto offset = Tile();  // geometry 20 to the right of its transform
  for (auto& p : offset->positions) p.x += 20;
  const Mat4 turned = glm::rotate(Mat4(1), 45 * kDeg2Rad, Vec3(0, 0, 1));  // reaches 0.707 sideways
  const Mat4 tripled = glm::scale(Mat4(1), Vec3(3));                       // reaches 1.5
  auto at = [](float x, float y, float z) { return glm::translate(Mat4(1), Vec3(x, y, z)); };
  struct Case {
    const char* name;
    MeshPtr mesh;
    Mat4 model;
    MaterialPtr material;
    bool seen;
  };
  const Case cases[] = {
      {"centre", Tile(), at(0, 0, 10), lit, true},
      {"poking in at the right edge", Tile(), at(edge + 0.45f, 0, 10), lit, true},
      {"just past the right edge", Tile(), at(edge + 0.55f, 0, 10), lit, false},
      {"poking in at the left edge", Tile(), at(-edge - 0.45f, 0, 10), lit, true},
      {"just past the left edge", Tile(), at(-edge - 0.55f, 0, 10), glass, false},
      {"poking in at the top", Tile(), at(0, edge + 0.45f, 10), glass, true},
      {"just past the bottom", Tile(), at(0, -edge - 0.55f, 10), lit, false},
      {"across the near plane", Cube(), at(0, 0, 0.5f), lit, true},
      {"behind the camera", Cube(), at(0, 0, -0.3f), lit, false},
      {"poking in at the far plane", Cube(), at(0, 0, 100.4f), lit, true},
      {"past the far plane", Cube(), at(0, 0, 100.6f), lit, false},
      {"turned, its corner in view", Tile(), at(edge + 0.65f, 0, 10) * turned, lit, true},
      {"turned, wholly past the edge", Tile(), at(edge + 0.75f, 0, 10) * turned, lit, false},
      {"scaled, reaching into view", Tile(), at(edge + 1.4f, 0, 10) * tripled, lit, true},
      {"scaled, wholly past the edge", Tile(), at(edge + 1.6f, 0, 10) * tripled, lit, false},
      {"origin in view, geometry out", offset, at(0, 0, 10), lit, false},
      {"origin out, geometry in", offset, at(-20, 0, 10), lit, true},
      {"bent in the vertex stage", Tile(), at(edge + 5, 0, 10), curled, true},
  };
  for (const Case& c : cases) {
    frame.meshes = {{c.mesh, c.model, c.material}};
    EXPECT_EQ(Order().size(), c.seen ? 1u : 0u) << c.name;
  }

  // Sprites and particles by what they cover; the ones kept still draw back to front.
  frame.meshes.clear();
  SpriteDraw in_view, out_of_view, wide;
  in_view.model = at(0, 0, 10);
  out_of_view.model = at(edge + 0.55f, 0, 10);
  wide.model = at(edge + 0.55f, 0, 10);
  wide.size = {2, 1};
  frame.sprites = {in_view, out_of_view, wide};
  ParticleBatch edge_dot, far_dot;
  edge_dot.particles = {{Vec3(edge + 0.05f, 0, 10), 0.2f}};
  far_dot.particles = {{Vec3(edge + 0.4f, 0, 10), 0.2f}};
  frame.particles = {edge_dot, far_dot};
  EXPECT_EQ(Order(), (std::vector<int>{102, 200, 100}));

  // An orthographic camera sees a box of half height ortho_size.
  frame.sprites.clear();
  frame.particles.clear();
  cam.orthographic = true;
  cam.ortho_size = 5;
  frame.meshes = {{Cube(), at(5.45f, 0, 50), lit}, {Cube(), at(0, -5.55f, 50), lit}, {Cube(), at(0, 0, 99), glass}};
  EXPECT_EQ(Order(), (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace engine
