// Which opaque draws are merged into one, when a merged mesh is baked and dropped, and what it holds.
#include "platform/render/mesh_batch.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Builds the inputs and checks the results for three steps of mesh merging. GroupOpaqueDraws
// splits an ordered draw list into runs of indices, BakeMerged turns several placed meshes into
// one, and MeshBatcher keeps such meshes between frames. The batcher is used in frames:
// BeginFrame, then the Steady and Merged queries, then EndFrame. Merged gives null the first time
// it sees a set of members and a mesh once the next frame brings the same set.
DrawItem Item(DrawKind kind, bool blended = false, int queue = render_queue::kGeometry) {
  DrawItem it;
  it.kind = kind;
  it.blended = blended;
  it.queue = queue;
  return it;
}

// The static array only lends distinct addresses, so equal indices give equal keys across calls.
// `material` must be 0 to 3.
BatchKey Key(int material, uint32_t shading = 0) {
  static int materials[4];
  return {&materials[material], shading, 0, true};
}

TEST(GroupOpaqueDrawsTest, OnlyNeighboursWithEqualKeysInOneOpaqueQueueGroup) {
  const DrawItem mesh = Item(DrawKind::Mesh), blended = Item(DrawKind::Mesh, true, render_queue::kTransparent);
  const DrawItem sprite = Item(DrawKind::Sprite, true), late = Item(DrawKind::Mesh, false, render_queue::kAlphaTest);
  // Differs from Key(0) in this flag alone, so two neighbouring copies are equal to each other and
  // must still not group.
  BatchKey alone = Key(0);
  alone.batchable = false;
  struct Case {
    const char* name;
    std::vector<DrawItem> order;
    std::vector<BatchKey> keys;
    // Indices into `order`; a draw that merges with nothing is a run of one.
    std::vector<std::vector<int>> runs;
  } cases[] = {
      {"consecutive equal keys", {mesh, mesh, mesh}, {Key(0), Key(0), Key(1)}, {{0, 1}, {2}}},
      {"never across another, so the order holds", {mesh, mesh, mesh}, {Key(0), Key(1), Key(0)}, {{0}, {1}, {2}}},
      {"other shading stays apart", {mesh, mesh}, {Key(0), Key(0, 1)}, {{0}, {1}}},
      {"not batchable stays alone", {mesh, mesh, mesh, mesh}, {Key(0), alone, alone, Key(0)}, {{0}, {1}, {2}, {3}}},
      {"blended never group and keep their order",
       {blended, blended, blended},
       {Key(0), Key(0), Key(0)},
       {{0}, {1}, {2}}},
      {"a sprite ends the stretch", {mesh, sprite, mesh}, {Key(0), Key(0), Key(0)}, {{0}, {1}, {2}}},
      {"another queue ends the stretch", {mesh, late, mesh}, {Key(0), Key(0), Key(0)}, {{0}, {1}, {2}}},
      {"blended after opaque", {mesh, blended, mesh}, {Key(0), Key(0), Key(0)}, {{0}, {1}, {2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GroupOpaqueDraws(c.order, c.keys), c.runs);
  }
}

// Each call makes a new object, so two triangles are different meshes with equal contents. The
// winding agrees with the normal: (0,1,0) x (1,0,0) = (0,0,-1).
MeshPtr Triangle() {
  auto m = std::make_shared<MeshData>();
  m->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  m->normals.assign(3, Vec3(0, 0, -1));
  m->indices = {0, 1, 2};
  return m;
}

TEST(MeshBatcherTest, BakesGroupsThatStayTheSameAndDropsThemWhenTheyChange) {
  MeshBatcher batcher;
  MeshPtr a = Triangle(), b = Triangle();
  const Mat4 at_a = glm::translate(Mat4(1), Vec3(2, 0, 0)), at_b = glm::translate(Mat4(1), Vec3(-2, 0, 0));
  // Plays one whole frame. Versions are read at each call, so a Touch between frames reaches the
  // batcher.
  auto frame = [&](const Mat4& where_b) {
    batcher.BeginFrame();
    const bool steady = batcher.Steady({a, a->version, at_a}) && batcher.Steady({b, b->version, where_b});
    MeshPtr merged = batcher.Merged(Key(0), {{a, a->version, at_a}, {b, b->version, where_b}});
    batcher.EndFrame();
    return std::make_pair(steady, merged);
  };
  const auto first = frame(at_b);
  EXPECT_FALSE(first.first) << "not drawn before";
  EXPECT_EQ(first.second, nullptr) << "first frame of these members";
  MeshPtr merged = frame(at_b).second;
  // Must stop here on null, or the next comparison could pass with null on both sides.
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(frame(at_b).second, merged) << "kept while nothing changes";

  b->positions[1].y = 2;
  b->Touch();
  const auto changed = frame(at_b);
  EXPECT_FALSE(changed.first);
  EXPECT_EQ(changed.second, nullptr);
  EXPECT_FALSE(frame(glm::translate(at_b, Vec3(0, 1, 0))).first) << "moved";
  const auto again = frame(glm::translate(at_b, Vec3(0, 1, 0)));
  EXPECT_TRUE(again.first);
  ASSERT_NE(again.second, nullptr) << "the same members as the frame before";
  EXPECT_NE(again.second, merged);
  // Vertex 4 is b's vertex 1, after a's three: edited y 2 plus the move of 1 gives 3.
  EXPECT_FLOAT_EQ(again.second->positions[4].y, 3.0f) << "baked from the changed mesh where it moved";

  batcher.BeginFrame();
  batcher.EndFrame();
  EXPECT_EQ(batcher.cached(), 0u) << "a group not drawn is dropped";
}

// If both groups shared one entry under the key, each call would find the other's members there
// and neither would settle.
TEST(MeshBatcherTest, TheSameKeyTwiceInAFrameKeepsTwoGroups) {
  MeshBatcher batcher;
  MeshPtr a = Triangle(), b = Triangle();
  std::vector<MeshPtr> seen[2];
  for (int f = 0; f < 3; ++f) {
    batcher.BeginFrame();
    seen[0].push_back(batcher.Merged(Key(0), {{a, 0, Mat4(1)}, {a, 0, Mat4(2)}}));
    seen[1].push_back(batcher.Merged(Key(0), {{b, 0, Mat4(1)}, {b, 0, Mat4(2)}}));
    batcher.EndFrame();
  }
  ASSERT_NE(seen[0].back(), nullptr);
  ASSERT_NE(seen[1].back(), nullptr);
  EXPECT_EQ(seen[0][1], seen[0][2]) << "the first group is not rebaked";
  EXPECT_NE(seen[0].back(), seen[1].back());
}

TEST(BakeMergedTest, VerticesLandInWorldSpaceAndMirroredTrianglesKeepTheirFace) {
  MeshPtr tri = Triangle();
  tri->indices.insert(tri->indices.end(), {0, 1, 7});  // past the vertices: skipped
  const Mat4 moved = glm::rotate(glm::translate(Mat4(1), Vec3(5, 0, 0)), glm::radians(90.0f), Vec3(0, 1, 0));
  const Mat4 mirrored = glm::scale(Mat4(1), Vec3(-2, 1, 1));
  MeshPtr merged = BakeMerged({{tri, 0, moved}, {tri, 0, mirrored}});
  ASSERT_EQ(merged->positions.size(), 6u);
  // The second copy's indices shift by 3 to 3, 4, 5; its negative scale flips the winding, so the
  // last two swap.
  EXPECT_EQ(merged->indices, (std::vector<uint32_t>{0, 1, 2, 3, 5, 4}));
  for (int v = 0; v < 3; ++v) {
    SCOPED_TRACE(v);
    const Vec3 world(moved * Vec4(tri->positions[v], 1));
    EXPECT_NEAR(glm::distance(merged->positions[v], world), 0, 1e-5f);
    // A quarter turn about y takes (0,0,-1) to (-1,0,0); the translation must not affect it.
    EXPECT_NEAR(glm::distance(merged->normals[v], Vec3(-1, 0, 0)), 0, 1e-5f) << "turned with the mesh";
    EXPECT_NEAR(glm::distance(merged->positions[3 + v], tri->positions[v] * Vec3(-2, 1, 1)), 0, 1e-5f);
  }
  // The source has neither colours nor uvs, yet the merged mesh holds one of each per vertex.
  EXPECT_EQ(merged->colors.size(), 6u);
  EXPECT_EQ(merged->uvs.size(), 6u);
}

}  // namespace
}  // namespace engine
