// Plane splits on small fixtures: a table of planes and meshes (through the
// middle, missing, through a vertex, an edge or a face, slivers, holes, open
// and degenerate input), each result checked for closed pieces without NaN
// whose volumes add up; then plane lists and random shattering.
#include "platform/content/mesh_library.hpp"
#include "platform/geometry/mesh_hull.hpp"
#include "platform/geometry/mesh_refine.hpp"
#include "platform/geometry/mesh_shatter.hpp"
#include "platform/geometry/plane_split.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace engine::geometry {
namespace {

// Cuts small generated meshes with planes and checks properties of the pieces rather than exact
// vertices. A mesh becomes a Hull through FromMesh, which also reports open edges, dropped
// triangles and invalid input; the hull then goes through SplitHull, SplitByPlanes or ShatterHull.
// Pieces return to mesh form through ToMesh, mostly inside the shared check ExpectSoundPiece. A
// parameter table covers single cuts by their status, and separate tests cover hull reports, caps,
// shattering, repeated cuts and the refinement of long edges.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A piece is sound when its mesh is closed, finite, and has unit normals.
void ExpectSoundPiece(const Hull& h, bool closed, const std::string& what) {
  SCOPED_TRACE(what);
  MeshPtr m = h.ToMesh();
  // A failed ASSERT leaves only this function; the calling test carries on with its next
  // statement.
  ASSERT_FALSE(m->indices.empty());
  for (size_t i = 0; i < m->positions.size(); ++i) {
    ASSERT_TRUE(Finite(m->positions[i])) << i;
    ASSERT_TRUE(Finite(m->normals[i])) << i;
    ASSERT_NEAR(glm::length(m->normals[i]), 1.0f, 1e-3f) << i;
    ASSERT_TRUE(std::isfinite(m->uvs[i].x) && std::isfinite(m->uvs[i].y)) << i;
  }
  for (uint32_t i : m->indices) ASSERT_LT(i, m->positions.size());
  if (closed) {
    EXPECT_EQ(CountOpenEdges(m->positions, m->indices), 0);
  }
}

// Drops each triangle whose three corners all lie above y = 0.49. The box's top is at 0.5, so a
// side triangle with a corner lower down stays.
MeshPtr OpenCup() {
  // A box without its top face.
  MeshPtr box = content::Box({});
  MeshData& m = *box;
  std::vector<uint32_t> kept;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    bool top = true;
    for (int k = 0; k < 3; ++k) top = top && m.positions[m.indices[t + k]].y > 0.49f;
    if (!top) kept.insert(kept.end(), m.indices.begin() + long(t), m.indices.begin() + long(t) + 3);
  }
  // Only the indices change; the top face's vertices remain in the mesh without a triangle using
  // them.
  m.indices = kept;
  return box;
}

MeshPtr BoxWithDegenerates() {
  MeshPtr box = content::Box({});
  // Appends three triangles, (0,0,1), (2,2,2) and (0,1,0). Each repeats a vertex and so has no
  // area, which is why the report test expects exactly 3 dropped.
  box->indices.insert(box->indices.end(), {0, 0, 1, 2, 2, 2, 0, 1, 0});
  return box;
}

// One row of the table. The mesh is a function, so it is built when its test runs and not during
// static initialisation. The normal need not have unit length, because the test normalizes it.
struct SplitCase {
  const char* name;
  std::function<MeshPtr()> mesh;
  Vec3 point;
  Vec3 normal;
  SplitStatus status;
  int cap_loops;   // -1: not checked
  bool closed;     // input closed: every piece must be closed
};

class SplitTable : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTable, GivesSoundPieces) {
  const SplitCase& c = GetParam();
  const Hull hull = Hull::FromMesh(*c.mesh());
  const SplitResult r = SplitHull(hull, c.point, glm::normalize(c.normal));
  EXPECT_EQ(r.status, c.status);
  if (c.cap_loops >= 0) {
    EXPECT_EQ(r.cap_loops, c.cap_loops);
  }
  EXPECT_FALSE(r.cap_failed);
  if (r.status == SplitStatus::kCut) {
    ExpectSoundPiece(r.front, c.closed, "front");
    ExpectSoundPiece(r.back, c.closed, "back");
    if (c.closed) {
      // Checked for closed input only, since a surface with a hole encloses no definite volume.
      EXPECT_NEAR(r.front.Volume() + r.back.Volume(), hull.Volume(), hull.Volume() * 1e-3f);
    }
    // Each side lies on its own side of the plane.
    const float eps = 1e-4f;
    for (const HullVertex& v : r.front.vertices) EXPECT_GE(glm::dot(v.position - c.point, glm::normalize(c.normal)), -eps);
    for (const HullVertex& v : r.back.vertices) EXPECT_LE(glm::dot(v.position - c.point, glm::normalize(c.normal)), eps);
  } else if (r.status == SplitStatus::kMissed || r.status == SplitStatus::kSliver) {
    // One side keeps the hull whole, the other is empty.
    EXPECT_NE(r.front.IsEmpty(), r.back.IsEmpty());
    const Hull& kept = r.front.IsEmpty() ? r.back : r.front;
    // The count is compared with the hull and not with the source mesh, whose degenerate triangles
    // FromMesh has already removed.
    EXPECT_EQ(kept.triangle_count(), hull.triangle_count());
  } else {
    EXPECT_TRUE(r.front.IsEmpty() && r.back.IsEmpty());
  }
}

const auto Box = [] { return content::Box({}); };
const auto Sphere = [] { return content::Sphere({.radius = 0.5f, .segments = 16, .rings = 8}); };
const auto Torus = [] { return content::Torus({.radius = 0.5f, .tube_radius = 0.15f, .segments = 24, .sides = 12}); };

// The rows pin down the borders between the statuses. With the top face at y = 0.5, a cut at
// 0.4999 would leave a slab 0.0001 thick and counts as a sliver, while one at 0.49 leaves 0.01 and
// is a real cut. The torus gives two cap loops in both rows for different reasons: a flat cut
// makes a ring with an outer and an inner outline, an upright cut crosses the tube in two separate
// places.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTable,
    testing::Values(
        SplitCase{"box_middle", Box, {0, 0, 0}, {0, 1, 0}, SplitStatus::kCut, 1, true},
        SplitCase{"box_tilted", Box, {0.1f, 0.05f, 0}, {0.3f, 1, 0.2f}, SplitStatus::kCut, 1, true},
        SplitCase{"box_through_two_edges", Box, {0, 0, 0}, {1, 1, 0}, SplitStatus::kCut, 1, true},
        SplitCase{"box_misses", Box, {0, 2, 0}, {0, 1, 0}, SplitStatus::kMissed, 0, true},
        SplitCase{"box_touches_corner", Box, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, SplitStatus::kMissed, 0, true},
        SplitCase{"box_on_face", Box, {0, 0.5f, 0}, {0, 1, 0}, SplitStatus::kMissed, 0, true},
        SplitCase{"box_sliver", Box, {0, 0.4999f, 0}, {0, 1, 0}, SplitStatus::kSliver, 0, true},
        SplitCase{"box_thin_but_kept", Box, {0, 0.49f, 0}, {0, 1, 0}, SplitStatus::kCut, 1, true},
        SplitCase{"sphere_off_centre", Sphere, {0.1f, 0.2f, -0.05f}, {0.4f, 1, -0.3f}, SplitStatus::kCut, 1, true},
        SplitCase{"sphere_through_vertices", Sphere, {0, 0, 0}, {0, 1, 0}, SplitStatus::kCut, 1, true},
        SplitCase{"torus_ring_with_hole", Torus, {0, 0.01f, 0}, {0, 1, 0}, SplitStatus::kCut, 2, true},
        SplitCase{"torus_two_islands", Torus, {0, 0, 0}, {1, 0, 0.1f}, SplitStatus::kCut, 2, true},
        SplitCase{"degenerate_triangles_dropped", BoxWithDegenerates, {0, 0, 0}, {0, 1, 0.2f}, SplitStatus::kCut, 1,
                  true},
        SplitCase{"open_cup_vertical_cut", OpenCup, {0, 0, 0}, {1, 0, 0}, SplitStatus::kCut, 0, false},
        SplitCase{"open_cup_horizontal_cut", OpenCup, {0, 0, 0}, {0, 1, 0}, SplitStatus::kCut, 1, false}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(HullTest, ReportsWhatItDropped) {
  EXPECT_EQ(Hull::FromMesh(*content::Box({})).report.open_edges, 0);
  EXPECT_EQ(Hull::FromMesh(*BoxWithDegenerates()).report.degenerate_dropped, 3);
  EXPECT_GT(Hull::FromMesh(*OpenCup()).report.open_edges, 0);

  MeshPtr bad = content::Box({});
  // One NaN coordinate rejects the whole mesh: the hull comes back empty, and splitting it gives
  // kEmpty.
  bad->positions[3].x = std::numeric_limits<float>::quiet_NaN();
  Hull nan = Hull::FromMesh(*bad);
  EXPECT_TRUE(nan.report.invalid);
  EXPECT_TRUE(nan.IsEmpty());
  EXPECT_EQ(SplitHull(nan, {0, 0, 0}, {0, 1, 0}).status, SplitStatus::kEmpty);

  MeshPtr out_of_range = content::Box({});
  // An index beyond the vertex list has to be caught before it is used to read a vertex.
  out_of_range->indices[4] = 9999;
  EXPECT_TRUE(Hull::FromMesh(*out_of_range).report.invalid);
}

TEST(HullTest, OpenCutIsReportedAndLeftUncapped) {
  // The plane runs down one wall, across the floor and up the opposite wall. The outline never
  // closes at the missing top, so it counts as one open loop and gets no cap.
  const SplitResult r = SplitHull(Hull::FromMesh(*OpenCup()), {0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(r.open_loops, 1);
  EXPECT_EQ(r.cap_loops, 0);
}

TEST(HullTest, ZeroNormalCutsNothing) {
  // The zero vector is passed as it is; glm::normalize would turn it into NaN.
  EXPECT_EQ(SplitHull(Hull::FromMesh(*content::Box({})), {0, 0, 0}, {0, 0, 0}).status, SplitStatus::kEmpty);
}

TEST(HullTest, CapTakesTheCapStyleAndFacesOutward) {
  // The unusual colour doubles as a marker: the checks below recognise cap vertices by it, so it
  // must differ from the colour of the box's own vertices.
  CapStyle style{{2, 2}, {0.5f, 0.5f}, Color(0.9f, 0.2f, 0.3f, 1)};
  const SplitResult r = SplitHull(Hull::FromMesh(*content::Box({})), {0, 0.1f, 0}, {0, 1, 0}, true, style);
  int cap_vertices = 0;
  for (const HullVertex& v : r.back.vertices) {
    if (v.color != style.color) continue;
    ++cap_vertices;
    EXPECT_NEAR(v.position.y, 0.1f, 1e-6f);
    // The back piece lies below the plane, so its cap looks up, along the plane normal.
    EXPECT_EQ(v.normal, Vec3(0, 1, 0));
  }
  EXPECT_GE(cap_vertices, 4);
  // Cap triangles wind so that cross(b - a, c - a) points out of each piece.
  auto cap_facing = [&](const Hull& h) {
    // The cross products add up to twice the cap's oriented area. The section is a 1 by 1 square,
    // so y comes to about 2 for the back piece and -2 for the front one.
    Vec3 sum(0);
    for (size_t t = 0; t < h.indices.size(); t += 3) {
      const HullVertex &a = h.vertices[h.indices[t]], &b = h.vertices[h.indices[t + 1]], &c = h.vertices[h.indices[t + 2]];
      if (a.color == style.color && b.color == style.color && c.color == style.color)
        sum += glm::cross(b.position - a.position, c.position - a.position);
    }
    return sum;
  };
  EXPECT_GT(cap_facing(r.back).y, 0);
  EXPECT_LT(cap_facing(r.front).y, 0);
}

TEST(ShatterTest, TwoPlanesThroughTheCentreGiveFourPiecesFrontFirst) {
  const Hull box = Hull::FromMesh(*content::Box({}));
  const std::vector<Plane> planes = {Plane::FromPoint({1, 0, 0}, {0, 0, 0}), Plane::FromPoint({0, 0, 1}, {0, 0, 0})};
  const std::vector<Hull> pieces = SplitByPlanes(box, planes);
  ASSERT_EQ(pieces.size(), 4u);
  // First plane: front (x > 0) first; second plane then cuts each of those in turn.
  EXPECT_GT(pieces[0].ComputeBounds().center.x, 0);
  EXPECT_GT(pieces[0].ComputeBounds().center.z, 0);
  EXPECT_LT(pieces[1].ComputeBounds().center.z, 0);
  EXPECT_LT(pieces[2].ComputeBounds().center.x, 0);
  for (const Hull& p : pieces) {
    ExpectSoundPiece(p, true, "quarter");
    // Each quarter measures 0.5 by 1 by 0.5.
    EXPECT_NEAR(p.Volume(), 0.25f, 1e-4f);
  }
  // A plane that misses keeps the hull whole.
  EXPECT_EQ(SplitByPlanes(box, {Plane::FromPoint({0, 1, 0}, {0, 3, 0})}).size(), 1u);
}

TEST(ShatterTest, RandomShatterGivesClosedPiecesThatKeepTheVolume) {
  const Hull sphere = Hull::FromMesh(*content::Sphere({.radius = 0.5f, .segments = 20, .rings = 10}));
  // 16 is the number of pieces wanted and 7 the seed.
  const std::vector<Hull> pieces = ShatterHull(sphere, 16, 7);
  ASSERT_EQ(pieces.size(), 16u);
  float total = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    ExpectSoundPiece(pieces[i], true, "piece " + std::to_string(i));
    total += pieces[i].Volume();
  }
  EXPECT_NEAR(total, sphere.Volume(), sphere.Volume() * 2e-3f);
  // Deterministic for a seed.
  EXPECT_EQ(ShatterHull(sphere, 16, 7)[5].triangle_count(), pieces[5].triangle_count());
  // Asking for 0 pieces gives back a single hull instead of an empty list.
  EXPECT_EQ(ShatterHull(sphere, 0, 7).size(), 1u);
}

TEST(ShatterTest, FacetedHullGivesFlatNormals) {
  Hull box = Hull::FromMesh(*content::Sphere({.radius = 0.5f, .segments = 12, .rings = 6}), HullKind::kFaceted);
  const SplitResult r = SplitHull(box, {0, 0.1f, 0}, {0, 1, 0});
  MeshPtr m = r.front.ToMesh();
  for (size_t t = 0; t < m->indices.size(); t += 3) {
    Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]], c = m->positions[m->indices[t + 2]];
    Vec3 face = glm::normalize(glm::cross(b - a, c - a));
    // A dot product of 1 means the corner's normal equals the face normal. Smooth sphere normals
    // would differ from corner to corner and fail here.
    EXPECT_NEAR(glm::dot(face, m->normals[m->indices[t]]), 1.0f, 1e-4f);
  }
}

TEST(ShatterTest, RepeatedRandomCutsOfATorusStayFiniteAndReportEveryGap) {
  // Cuts of cut pieces, through random points near their centres: the hard cases
  // (holes, islands, planes grazing earlier caps) come up here.
  std::vector<Hull> list{Hull::FromMesh(*content::Torus({}))};
  // The engine's numbers are the same everywhere, but the distribution's algorithm and the
  // evaluation order of the Vec3 arguments depend on the toolchain. The cuts can therefore differ
  // between builds, which is why the final checks are bounds and not exact counts.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-1, 1);
  int cuts = 0, reported = 0;
  for (int k = 0; k < 300; ++k) {
    const size_t i = rng() % list.size();
    const Bounds b = list[i].ComputeBounds();
    // The small offset lets a draw of exactly zero still be normalized.
    const Vec3 n = glm::normalize(Vec3(u(rng), u(rng), u(rng)) + Vec3(1e-3f));
    // The point stays within a quarter of the extents from the centre on each axis, so most planes
    // really cut the piece.
    const SplitResult r = SplitHull(list[i], b.center + b.extents * 0.25f * Vec3(u(rng), u(rng), u(rng)), n);
    if (r.status != SplitStatus::kCut) continue;
    ++cuts;
    for (const Hull* side : {&r.front, &r.back}) {
      ExpectSoundPiece(*side, false, "cut " + std::to_string(k));
      MeshPtr m = side->ToMesh();
      // An input that was already open may pass its gap on, so only gaps that are new with this
      // cut must be announced by cap_failed. The counter goes up per side, so one cut can add two.
      if (list[i].report.open_edges == 0 && CountOpenEdges(m->positions, m->indices) > 0) {
        EXPECT_TRUE(r.cap_failed) << k;
        ++reported;
      }
    }
    // Replaces the input only after the loop above has read its report. The front takes the old
    // slot and the back is appended, so the list grows by one piece per cut.
    list[i] = r.front;
    list.push_back(r.back);
  }
  EXPECT_GT(cuts, 200);
  EXPECT_LT(reported, cuts / 20);  // gaps stay rare
}

TEST(RefineTest, SplitsLongEdgesWithoutCracksOrFlips) {
  // A cut piece: long thin cap triangles next to fine side triangles.
  const SplitResult r = SplitHull(Hull::FromMesh(*content::RoundedBox({.size = {0.5f, 0.2f, 0.3f}, .radius = 0.03f})),
                                  {0.2f, 0, 0}, {1, 0, 0});
  MeshPtr m = r.front.ToMesh();
  const size_t before = m->indices.size();
  // Sums the cross products of all triangles. Splitting a triangle leaves its share unchanged,
  // while turning one over would shift the sum by twice that share.
  Vec3 area_before(0);
  for (size_t t = 0; t < m->indices.size(); t += 3)
    area_before += glm::cross(m->positions[m->indices[t + 1]] - m->positions[m->indices[t]],
                              m->positions[m->indices[t + 2]] - m->positions[m->indices[t]]);
  EXPECT_GT(SplitLongEdges(*m, 0.02f), 0);
  EXPECT_GT(m->indices.size(), before);
  // An edge split in one triangle but not in its neighbour would show up here as open.
  EXPECT_EQ(CountOpenEdges(m->positions, m->indices), 0);
  float longest = 0;
  Vec3 area_after(0);
  for (size_t t = 0; t < m->indices.size(); t += 3) {
    for (int e = 0; e < 3; ++e)
      longest = std::max(longest, glm::length(m->positions[m->indices[t + e]] - m->positions[m->indices[t + (e + 1) % 3]]));
    area_after += glm::cross(m->positions[m->indices[t + 1]] - m->positions[m->indices[t]],
                             m->positions[m->indices[t + 2]] - m->positions[m->indices[t]]);
  }
  EXPECT_LE(longest, 0.02f + 1e-6f);
  // Same oriented area: no triangle turned over.
  EXPECT_NEAR(glm::length(area_after - area_before), 0.0f, 1e-4f);
  // Vertices added by the refinement need a normal and a uv too, because the three arrays share
  // one index.
  EXPECT_EQ(m->normals.size(), m->positions.size());
  EXPECT_EQ(m->uvs.size(), m->positions.size());
}

}  // namespace
}  // namespace engine::geometry
