// Mesh generators: sound data, outward normals that agree with the clockwise
// winding, bounds that match the descriptions, the dome's mirror pair, and
// the merge/transform utilities.
#include "platform/content/mesh_library.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace engine::content {
namespace {

// Structural soundness, unit normals, no degenerate triangles, and every
// triangle wound so that cross(b - a, c - a) agrees with each vertex normal.
void ExpectSound(const MeshData& m, const std::string& name) {
  // The size checks come first and are fatal because the loops below index normals and uvs by
  // position. A fatal failure leaves just this helper; the calling test goes on.
  SCOPED_TRACE(name);
  ASSERT_FALSE(m.positions.empty());
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  ASSERT_EQ(m.colors.size(), m.positions.size());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  ASSERT_FALSE(m.indices.empty());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    Vec3 p = m.positions[i], n = m.normals[i];
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
    ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << i;
    // The small slack lets a uv computed as a hair over 1 or under 0 pass.
    ASSERT_TRUE(m.uvs[i].x >= -1e-5f && m.uvs[i].x <= 1 + 1e-5f && m.uvs[i].y >= -1e-5f && m.uvs[i].y <= 1 + 1e-5f) << i;
  }
  // Counted and reported once at the end, so a badly wound mesh gives one number and not a failure
  // per corner.
  int bad_winding = 0, degenerate = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    ASSERT_LT(std::max({a, b, c}), m.positions.size());
    Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // The cross product's length is twice the triangle's area. Slivers are skipped here because
    // normalizing a zero vector gives NaN, and NaN <= 0 is false, so the winding test would pass
    // them silently.
    if (glm::length(face) < 1e-9f) {
      ++degenerate;
      continue;
    }
    face = glm::normalize(face);
    // Each corner is tested by itself, so one fully reversed triangle adds 3. A normal at right
    // angles to the face counts as bad too.
    for (uint32_t v : {a, b, c})
      if (glm::dot(face, m.normals[v]) <= 0.0f) ++bad_winding;
  }
  EXPECT_EQ(degenerate, 0);
  EXPECT_EQ(bad_winding, 0);
}

// Compares both ends of each axis, so a mesh that is too small fails just like one that is too
// large.
void ExpectBounds(const MeshData& m, Vec3 lo, Vec3 hi, float tol = 1e-4f) {
  Bounds b = m.ComputeBounds();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(b.min()[k], lo[k], tol) << "axis " << k;
    EXPECT_NEAR(b.max()[k], hi[k], tol) << "axis " << k;
  }
}

struct ConvexCase {
  std::string name;
  std::function<MeshPtr()> make;
  // Must be strictly inside: from a point on the surface, the dot product with that face's normal
  // is 0 and counts as inward. That is why the closed +z dome uses z = 0.05 and not the origin,
  // which lies on its base.
  Vec3 inside;  // a point inside the solid
  Vec3 lo, hi;  // expected bounds
  // Raised for the dome that is taller than its radius, whose widest circle may fall between two
  // rings and leave the mesh slightly narrower than the true sphere.
  float tol = 1e-4f;
};

TEST(MeshLibrary, ConvexShapesAreSoundOutwardAndSized) {
  // Some bounds are derived. The dome of radius 0.3 and height 0.5 is part of a sphere of radius
  // (0.09 + 0.25) / (2 * 0.5) = 0.34, wider than its rim. The hexagon's half width is 0.5 * cos(30
  // degrees) = 0.433. A rounding radius of 5 on a unit cube is limited to 0.5, and a capsule of
  // length 0.2 grows to its diameter, 0.5; both end up with the bounds of a sphere.
  const std::vector<ConvexCase> cases = {
      {"box", [] { return Box({{1, 2, 3}}); }, Vec3(0), {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
      {"rounded box", [] { return RoundedBox({{1, 0.6f, 0.8f}, 0.2f, 3}); }, Vec3(0), {-0.5f, -0.3f, -0.4f}, {0.5f, 0.3f, 0.4f}},
      {"rounded box, radius clamped to a sphere", [] { return RoundedBox({{1, 1, 1}, 5.0f, 4}); }, Vec3(0), Vec3(-0.5f), Vec3(0.5f)},
      {"sphere", [] { return Sphere({0.7f, 24, 12}); }, Vec3(0), Vec3(-0.7f), Vec3(0.7f)},
      {"dome +z, closed", [] { return Dome({0.5f, 0.2f, 24, 6, Axis::kPosZ, true}); }, {0, 0, 0.05f}, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0.2f}},
      {"dome -y, open", [] { return Dome({0.4f, 0.4f, 24, 6, Axis::kNegY, false}); }, {0, -0.1f, 0}, {-0.4f, -0.4f, -0.4f}, {0.4f, 0, 0.4f}},
      {"dome over a hemisphere", [] { return Dome({0.3f, 0.5f, 24, 8, Axis::kPosX, true}); }, {0.2f, 0, 0}, {0, -0.34f, -0.34f}, {0.5f, 0.34f, 0.34f}, 1e-3f},
      {"cylinder", [] { return Cylinder({0.5f, 2.0f, 24}); }, Vec3(0), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"bevelled cylinder", [] { return Cylinder({0.5f, 0.4f, 24, true, true, 0.1f, 3}); }, Vec3(0), {-0.5f, -0.2f, -0.5f}, {0.5f, 0.2f, 0.5f}},
      {"cylinder with bevel as tall as it", [] { return Cylinder({0.5f, 0.2f, 24, true, true, 1.0f, 3}); }, Vec3(0), {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}},
      {"cone", [] { return Cone({0.5f, 0, 1.0f, 24}); }, {0, -0.2f, 0}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"frustum", [] { return Cone({0.5f, 0.2f, 1.0f, 24}); }, Vec3(0), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"capsule", [] { return Capsule({0.25f, 1.5f, 24, 6}); }, Vec3(0), {-0.25f, -0.75f, -0.25f}, {0.25f, 0.75f, 0.25f}},
      {"capsule shorter than its width", [] { return Capsule({0.25f, 0.2f, 24, 6}); }, Vec3(0), Vec3(-0.25f), Vec3(0.25f)},
      {"lathe (closed cup)", [] { return Lathe({{{0, 0}, {0.4f, 0}, {0.5f, 0.5f}, {0.3f, 1.0f}, {0, 1.0f}}, 24}); }, {0, 0.5f, 0}, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
      {"extruded rounded rectangle", [] { return Extrude({RoundedRectOutline({1, 0.6f}, 0.2f), 0.3f, EdgeStyle::kRound, 0.1f, 3}); }, Vec3(0), {-0.5f, -0.3f, -0.15f}, {0.5f, 0.3f, 0.15f}},
      {"extruded circle, bevelled", [] { return Extrude({CircleOutline(0.5f, 32), 0.2f, EdgeStyle::kBevel, 0.05f}); }, Vec3(0), {-0.5f, -0.5f, -0.1f}, {0.5f, 0.5f, 0.1f}},
      {"extruded hexagon, sharp", [] { return Extrude({PolygonOutline(6, 0.5f), 0.2f, EdgeStyle::kNone}); }, Vec3(0), {-0.433f, -0.5f, -0.1f}, {0.433f, 0.5f, 0.1f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeshPtr m = c.make();
    ExpectSound(*m, c.name);
    // ExpectSound compares winding with normals, so a mesh turned wholly inside out would pass it.
    // On a convex solid, the vector from an inner point to each surface point must lean the same
    // way as the normal there, which settles the direction.
    int inward = 0;
    for (size_t i = 0; i < m->positions.size(); ++i)
      if (glm::dot(m->normals[i], m->positions[i] - c.inside) <= 0) ++inward;
    EXPECT_EQ(inward, 0);
    ExpectBounds(*m, c.lo, c.hi, c.tol);
  }
}

TEST(MeshLibrary, ConcaveShapesAreSoundAndSized) {
  Outline star = RoundOutlineCorners(StarOutline(5, 0.5f, 0.22f), 0.05f, 3);
  Outline heart = HeartOutline(1.0f);
  // Runs each edge style on both outlines. The inner-point test for convex solids is left out,
  // since on a concave shape a correct normal may lean towards the chosen point.
  for (EdgeStyle style : {EdgeStyle::kNone, EdgeStyle::kBevel, EdgeStyle::kRound}) {
    for (const Outline* o : {&star, &heart}) {
      MeshPtr m = Extrude({*o, 0.25f, style, 0.04f, 3});
      ExpectSound(*m, "extrusion style " + std::to_string(static_cast<int>(style)));
      // The expected x and y bounds come from the outline itself, so a bevel or rounding must cut
      // into the shape and never push it outwards. The depth 0.25 is centred, giving z from -0.125
      // to 0.125.
      Vec2 lo((*o)[0]), hi((*o)[0]);
      for (Vec2 p : *o) lo = glm::min(lo, p), hi = glm::max(hi, p);
      ExpectBounds(*m, {lo, -0.125f}, {hi, 0.125f});
    }
  }
  // Torus: normals point away from the tube's core circle.
  MeshPtr t = Torus({0.5f, 0.15f, 32, 16});
  ExpectSound(*t, "torus");
  // The outer reach is ring radius plus tube radius, 0.5 + 0.15 = 0.65; the height is the tube
  // radius alone.
  ExpectBounds(*t, {-0.65f, -0.15f, -0.65f}, {0.65f, 0.15f, 0.65f});
  for (size_t i = 0; i < t->positions.size(); ++i) {
    Vec3 p = t->positions[i];
    // Nearest point on the core circle: drop y, then scale to length 0.5. The vertex (0.65, 0, 0)
    // gives (0.5, 0, 0), at distance 0.15. The hole keeps x and z from both being zero, so
    // normalize is well defined.
    Vec3 core = glm::normalize(Vec3(p.x, 0, p.z)) * 0.5f;
    EXPECT_GT(glm::dot(t->normals[i], p - core), 0) << i;
    EXPECT_NEAR(glm::length(p - core), 0.15f, 1e-4f) << i;
  }
}

TEST(MeshLibrary, CurvedSurfacesHaveAnalyticSmoothNormals) {
  // Sphere: normal = position / radius everywhere, seams included.
  MeshPtr s = Sphere({0.5f, 16, 8});
  for (size_t i = 0; i < s->positions.size(); ++i) {
    EXPECT_NEAR(glm::length(s->positions[i]), 0.5f, 1e-5f);
    EXPECT_LT(glm::length(s->normals[i] - s->positions[i] / 0.5f), 1e-4f) << i;
  }
  // Rounded box: every vertex lies at `radius` from the inner box, with the
  // normal pointing straight away from it (true rounding, not a bevel).
  const Vec3 h(0.5f, 0.3f, 0.4f);
  // h holds half sizes, so the box is built from h * 2. The inner box has half sizes h - r = (0.3,
  // 0.1, 0.2).
  const float r = 0.2f;
  MeshPtr rb = RoundedBox({h * 2.0f, r, 4});
  for (size_t i = 0; i < rb->positions.size(); ++i) {
    Vec3 p = rb->positions[i];
    // Clamping gives the inner box's nearest point: (0.5, 0, 0) goes to (0.3, 0, 0), which is r =
    // 0.2 away. Face, edge and corner vertices are all covered by this one formula.
    Vec3 core = glm::clamp(p, -(h - Vec3(r)), h - Vec3(r));
    EXPECT_NEAR(glm::length(p - core), r, 1e-4f) << i;
    EXPECT_LT(glm::length(rb->normals[i] - (p - core) / r), 1e-3f) << i;
  }
  // Coincident vertices (uv seams, face borders) share one normal: no shading seams.
  for (const MeshPtr& m : {s, rb, Torus({0.5f, 0.15f, 16, 8}), Capsule({0.3f, 1.0f, 16, 4})}) {
    // Compares each pair of vertices once. The work grows with the square of the vertex count, so
    // the meshes here are kept coarse. Points close to the origin are left out.
    for (size_t i = 0; i < m->positions.size(); ++i)
      for (size_t j = i + 1; j < m->positions.size(); ++j)
        if (glm::length(m->positions[i] - m->positions[j]) < 1e-6f && glm::length(m->positions[i]) > 1e-3f) {
          // Poles of revolution have one vertex per column; skip points on the y axis.
          if (std::hypot(m->positions[i].x, m->positions[i].z) < 1e-5f) continue;
          ASSERT_LT(glm::length(m->normals[i] - m->normals[j]), 1e-4f) << m->name << " " << i << "/" << j;
        }
  }
}

TEST(MeshLibrary, LatheCreasesSharpCornersOnly) {
  // A square profile is a cylinder: at its rims, normals are either axial or radial.
  MeshPtr m = Lathe({{{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, 16});
  ExpectSound(*m, "square lathe");
  for (size_t i = 0; i < m->positions.size(); ++i) {
    Vec3 n = m->normals[i];
    // A smoothed rim would have normals halfway between, with |y| near 0.707, and fit neither
    // case. Rim positions therefore need separate vertices for the cap and the side.
    bool axial = std::fabs(std::fabs(n.y) - 1) < 1e-4f, radial = std::fabs(n.y) < 1e-4f;
    EXPECT_TRUE(axial || radial) << i;
  }
  // A gentle bend (10 degrees) stays smooth: one normal per ring, tilted between the two.
  MeshPtr soft = Lathe({{{0.5f, 0}, {0.5f, 0.5f}, {0.5f + 0.5f * std::tan(10 * kDeg2Rad), 1.0f}}, 16});
  int tilted = 0;
  for (size_t i = 0; i < soft->positions.size(); ++i)
    if (std::fabs(soft->positions[i].y - 0.5f) < 1e-5f) {
      // The upper segment leans out by 10 degrees, so its outward normal points slightly down,
      // while the lower one has y = 0. A shared normal lies between them, below zero; a crease
      // would leave some vertices at exactly 0 and fail.
      EXPECT_LT(soft->normals[i].y, -1e-3f);
      ++tilted;
    }
  // 16 segments need 17 columns because the seam column is repeated for its uv. A creased ring
  // would hold more vertices at this height.
  EXPECT_EQ(tilted, 17);
}

TEST(MeshLibrary, DomesOfOppositeAxesMirrorVertexByVertex) {
  const std::pair<Axis, Axis> pairs[] = {{Axis::kPosZ, Axis::kNegZ}, {Axis::kPosY, Axis::kNegY}, {Axis::kPosX, Axis::kNegX}};
  for (auto [pos, neg] : pairs)
    for (int variant = 0; variant < 3; ++variant) {
      // Variant 0 leaves both flags off, variant 1 sets the first and variant 2 the second, so the
      // flags are never on together.
      DomeDesc d{0.5f, 0.2f, 20, 5, pos, variant == 1, variant == 2};
      MeshPtr rest = Dome(d);
      // Just the axis changes between the two builds, so each difference found below comes from
      // it.
      d.axis = neg;
      MeshPtr popped = Dome(d);
      ExpectSound(*rest, "rest");
      ExpectSound(*popped, "popped");
      ASSERT_EQ(rest->positions.size(), popped->positions.size());
      // Only the index counts are compared. Mirroring reverses a triangle's winding, so the two
      // meshes need different corner orders, and the ExpectSound calls have already checked each
      // of them.
      ASSERT_EQ(rest->indices.size(), popped->indices.size());
      Vec3 axis = AxisVector(pos);
      // Takes away twice the part along the axis: for +z, (0.1, 0.2, 0.15) becomes (0.1, 0.2,
      // -0.15).
      auto mirror = [&](Vec3 v) { return v - 2.0f * glm::dot(v, axis) * axis; };
      int on_base = 0;
      for (size_t i = 0; i < rest->positions.size(); ++i) {
        EXPECT_LT(glm::length(popped->positions[i] - mirror(rest->positions[i])), 1e-6f) << i;
        EXPECT_LT(glm::length(popped->normals[i] - mirror(rest->normals[i])), 1e-5f) << i;
        EXPECT_EQ(popped->uvs[i], rest->uvs[i]);
        float height = glm::dot(rest->positions[i], axis);
        EXPECT_GE(height, -1e-6f);  // the rest shape bulges along +axis only
        if (std::fabs(height) < 1e-7f) ++on_base;
      }
      // 20 segments plus the repeated seam column make 21. It is a lower bound because a base disc
      // or an inner copy puts more vertices on the plane.
      EXPECT_GE(on_base, 21);  // the rim ring lies exactly on the base plane
      if (d.double_sided) {
        // The inner copy repeats the outer vertices in order, facing inwards.
        const size_t n = rest->positions.size() / 2;
        for (size_t i = 0; i < n; ++i) {
          EXPECT_EQ(rest->positions[n + i], rest->positions[i]);
          EXPECT_EQ(rest->normals[n + i], -rest->normals[i]);
        }
      }
    }
}

TEST(MeshLibrary, PlaneGridOrderAndFacing) {
  MeshPtr p = Plane({{2, 1}, 4, 2, Axis::kNegZ});
  ExpectSound(*p, "plane");
  // 4 by 2 cells have 5 by 3 corners, so each row holds 5 vertices: index 4 ends the first row and
  // 14 is the last corner. This is fatal because those indices are read below.
  ASSERT_EQ(p->positions.size(), 15u);
  // Two triangles, so six indices, per cell: 48 in all.
  EXPECT_EQ(p->indices.size(), 4u * 2u * 6u);
  EXPECT_LT(glm::length(p->positions[0] - Vec3(-1, -0.5f, 0)), 1e-6f);  // (-u, -v) corner first
  EXPECT_LT(glm::length(p->positions[4] - Vec3(1, -0.5f, 0)), 1e-6f);   // then along u
  EXPECT_LT(glm::length(p->positions[14] - Vec3(1, 0.5f, 0)), 1e-6f);
  EXPECT_EQ(p->uvs[14], Vec2(1, 1));
  for (Vec3 n : p->normals) EXPECT_EQ(n, Vec3(0, 0, -1));
  // The five directions not covered above; ExpectSound catches one whose winding was not turned
  // along with its normal.
  for (Axis a : {Axis::kPosX, Axis::kNegX, Axis::kPosY, Axis::kNegY, Axis::kPosZ}) {
    MeshPtr q = Plane({{1, 1}, 3, 3, a});
    ExpectSound(*q, "plane facing");
    EXPECT_EQ(q->normals[0], AxisVector(a));
  }
}

TEST(MeshLibrary, ExtrusionCapsFaceFrontAndBack) {
  MeshPtr m = Extrude({RoundedRectOutline({1, 1}, 0.2f), 0.4f, EdgeStyle::kRound, 0.1f, 3});
  int front = 0, back = 0;
  for (size_t i = 0; i < m->positions.size(); ++i) {
    // Exact comparison picks out the flat caps, whose normals must be written as exact axis
    // vectors; tilted normals on the rounded edge do not match. The front cap lies at minus half
    // the depth, -0.2.
    if (m->normals[i] == Vec3(0, 0, -1)) {
      EXPECT_NEAR(m->positions[i].z, -0.2f, 1e-6f);
      ++front;
    }
    if (m->normals[i] == Vec3(0, 0, 1)) ++back;
  }
  EXPECT_GT(front, 0);
  EXPECT_EQ(front, back);
  // A clockwise outline is accepted and gives the same solid.
  Outline cw = RoundedRectOutline({1, 1}, 0.2f);
  std::reverse(cw.begin(), cw.end());
  MeshPtr m2 = Extrude({cw, 0.4f, EdgeStyle::kRound, 0.1f, 3});
  ExpectSound(*m2, "clockwise input");
  // The reversed outline starts at another point, so the meshes are compared by size and not index
  // by index.
  EXPECT_EQ(m2->indices.size(), m->indices.size());
}

TEST(MeshLibrary, MergeAndTransformKeepWindingAndNormals) {
  MeshPtr base = RoundedBox({{1, 0.2f, 0.5f}, 0.05f, 2});
  MeshPtr knob = Sphere({0.1f, 12, 6});
  // The null entry must be skipped without adding anything. The last entry has a scale of -1 in x,
  // which mirrors the knob and reverses its triangles, so Merge has to swap their corner order for
  // ExpectSound to pass. An entry without a colour keeps the mesh's own.
  MeshPtr merged = Merge({{base, Mat4(1.0f), Color(0.5f, 0.8f, 0.7f)},
                          {knob, MakeTransform({0.3f, 0.2f, 0}), std::nullopt},
                          {nullptr, Mat4(1.0f), std::nullopt},
                          {knob, MakeTransform({-0.3f, 0.2f, 0}, {0, 0, 0}, {-1, 1, 1}), Color(1, 0, 0)}});
  ExpectSound(*merged, "merged");
  EXPECT_EQ(merged->positions.size(), base->positions.size() + 2 * knob->positions.size());
  EXPECT_EQ(merged->indices.size(), base->indices.size() + 2 * knob->indices.size());
  EXPECT_EQ(merged->colors.front(), Color(0.5f, 0.8f, 0.7f));
  // Parts are appended in list order, so the first knob starts right after the base's vertices and
  // still has the default colour.
  EXPECT_EQ(merged->colors[base->positions.size()], Color{});
  EXPECT_EQ(merged->colors.back(), Color(1, 0, 0));
  // The knobs raise the top to 0.2 + 0.1 = 0.3. Sideways they reach 0.3 + 0.1 = 0.4, inside the
  // base's 0.5, so the other limits are the base's own.
  ExpectBounds(*merged, {-0.5f, -0.1f, -0.25f}, {0.5f, 0.3f, 0.25f});

  // Non-uniform scale: an ellipsoid's normals follow the inverse transpose.
  MeshPtr e = Transformed(*Sphere({1, 16, 8}), MakeTransform(Vec3(0), {0, 30, 0}, {2, 1, 0.5f}));
  ExpectSound(*e, "ellipsoid");
  Mat4 inv = glm::inverse(MakeTransform(Vec3(0), {0, 30, 0}, {2, 1, 0.5f}));
  for (size_t i = 0; i < e->positions.size(); ++i) {
    // Undoing the transform puts the vertex back on the unit sphere, where position and normal are
    // equal. The transposed inverse then carries that normal over. With the scale alone, (0.707,
    // 0.707, 0) becomes (0.447, 0.894, 0): it turns away from the stretched axis, while scaling it
    // like a position would turn it towards that axis.
    Vec3 local = Vec3(inv * Vec4(e->positions[i], 1));
    Vec3 expected = glm::normalize(glm::transpose(glm::mat3(inv)) * local);
    EXPECT_LT(glm::length(e->normals[i] - expected), 1e-3f) << i;
  }

  // Copies are deep; FlipFaces turns a mesh inside out consistently.
  MeshPtr copy = CopyMesh(*base);
  SetColor(*copy, Color(0, 0, 1));
  // Would fail if the copy still shared its colour storage with the base.
  EXPECT_EQ(base->colors.front(), Color{});
  // Read after SetColor, so the increase checked below belongs to FlipFaces.
  uint64_t v = copy->version;
  FlipFaces(*copy);
  EXPECT_GT(copy->version, v);
  for (size_t i = 0; i < copy->normals.size(); ++i) EXPECT_EQ(copy->normals[i], -base->normals[i]);
  // Negated normals with the old winding would fail here, so FlipFaces has to reverse both.
  ExpectSound(*copy, "flipped");
}

// ---- Outlines --------------------------------------------------------------

TEST(Outline, GeneratorsAreClosedCounterClockwiseAndSized) {
  constexpr float kPiF = 3.14159265f;
  struct Case {
    std::string name;
    Outline outline;
    float area;  // expected, 0 = not checked
    float tol;
  };
  // Rounding a corner of radius r removes r * r * (1 - pi / 4), so four corners of 0.25 take (4 -
  // pi) * 0.0625 from the 2 by 1 rectangle. The radius 9 is limited to 0.5, leaving a unit square
  // plus a circle of area pi / 4. A square with corner distance R has area 2 * R * R, here 1.
  // Tolerances are wider where straight segments stand in for arcs.
  const std::vector<Case> cases = {
      {"circle", CircleOutline(0.5f, 128), kPiF * 0.25f, 0.002f},
      {"rounded rect", RoundedRectOutline({2, 1}, 0.25f, 32), 2.0f - (4 - kPiF) * 0.0625f, 0.002f},
      {"sharp rect", RoundedRectOutline({2, 1}, 0.0f), 2.0f, 1e-5f},
      {"pill (radius clamped)", RoundedRectOutline({2, 1}, 9.0f, 32), 1.0f + kPiF * 0.25f, 0.003f},
      {"square as polygon", PolygonOutline(4, std::sqrt(0.5f)), 1.0f, 1e-5f},
      {"star", StarOutline(5, 0.5f, 0.25f), 0, 0},
      {"rounded star", RoundOutlineCorners(StarOutline(6, 0.5f, 0.3f), 0.05f, 4), 0, 0},
      {"heart", HeartOutline(1.0f), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(c.outline.size(), 3u);
    EXPECT_GT(glm::length(c.outline.front() - c.outline.back()), 1e-6f);  // closing point not repeated
    for (size_t i = 0; i < c.outline.size(); ++i)
      EXPECT_GT(glm::length(c.outline[i] - c.outline[(i + 1) % c.outline.size()]), 1e-7f) << i;
    EXPECT_GT(OutlineSignedArea(c.outline), 0.0f);
    if (c.area > 0) {
      EXPECT_NEAR(OutlineSignedArea(c.outline), c.area, c.tol);
    }
    // Triangulation covers the outline exactly, with counter-clockwise triangles.
    std::vector<uint32_t> tris = TriangulateOutline(c.outline);
    // A simple polygon of n points splits into n - 2 triangles: 128 points give 126 triangles and
    // 378 indices.
    ASSERT_EQ(tris.size(), (c.outline.size() - 2) * 3);
    float sum = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
      Vec2 a = c.outline[tris[t]], b = c.outline[tris[t + 1]], d = c.outline[tris[t + 2]];
      // Half the 2D cross product, positive for counter-clockwise corners. With every triangle
      // positive none can cancel another, so a gap lowers the sum and an overlap raises it.
      float area = 0.5f * ((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x));
      EXPECT_GT(area, 0.0f);
      sum += area;
    }
    EXPECT_NEAR(sum, OutlineSignedArea(c.outline), 1e-4f);
  }
}

TEST(Outline, ShapesAreWhereTheirParametersSay) {
  Outline star = StarOutline(5, 0.5f, 0.2f);
  ASSERT_EQ(star.size(), 10u);
  EXPECT_LT(glm::length(star[0] - Vec2(0, 0.5f)), 1e-6f);  // first tip up
  // Tips and notches alternate, so 5 points give 10 vertices: even indices lie at the outer radius
  // and odd ones at the inner.
  for (size_t i = 0; i < star.size(); ++i) EXPECT_NEAR(glm::length(star[i]), i % 2 ? 0.2f : 0.5f, 1e-5f);
  Outline hex = PolygonOutline(6, 1.0f);
  EXPECT_LT(glm::length(hex[0] - Vec2(0, 1)), 1e-6f);
  // The heart fills a width x width square, is centred and left-right symmetric.
  Outline heart = HeartOutline(2.0f);
  Vec2 lo(1e9f), hi(-1e9f);
  for (Vec2 p : heart) lo = glm::min(lo, p), hi = glm::max(hi, p);
  EXPECT_NEAR(hi.x - lo.x, 2.0f, 0.01f);
  EXPECT_LE(hi.y - lo.y, 2.0f + 1e-4f);  // the filleted point lifts the bottom a little
  EXPECT_GE(hi.y - lo.y, 1.8f);
  EXPECT_NEAR(lo.x + hi.x, 0.0f, 1e-4f);
  EXPECT_NEAR(lo.y + hi.y, 0.0f, 1e-4f);
  for (Vec2 p : heart) {
    float best = 1e9f;
    // The mirrored partner sits at an unknown index, so the nearest vertex to (-x, y) is searched
    // for. A point on the centre line finds itself.
    for (Vec2 q : heart) best = std::min(best, glm::length(q - Vec2(-p.x, p.y)));
    EXPECT_LT(best, 1e-4f);
  }
  // Rounding corners keeps the outline inside the original and close to it.
  Outline sq = PolygonOutline(4, 1.0f), round = RoundOutlineCorners(sq, 0.2f, 6);
  // The square has area 2. Each corner loses about 0.04 * (1 - pi / 4) = 0.0086, leaving about
  // 1.966, between the limits 1.9 and 2.
  EXPECT_LT(OutlineSignedArea(round), OutlineSignedArea(sq));
  EXPECT_GT(OutlineSignedArea(round), OutlineSignedArea(sq) * 0.95f);
  // Clockwise input is turned around.
  Outline cw(sq.rbegin(), sq.rend());
  // Works in place; the positive area below shows that the reversed copy was turned back.
  MakeCounterClockwise(cw);
  EXPECT_GT(OutlineSignedArea(cw), 0.0f);
}

}  // namespace
}  // namespace engine::content
