// Procedural mesh generators.
//
// Design: every generator emits vertices with analytic normals and lets one
// helper (MeshBuilder::Tri) pick each triangle's winding so that its face
// normal agrees with its vertex normals. Winding is therefore right by
// construction, also for mirrored variants such as the two domes of a pop
// bubble. Triangles of zero area are dropped, so poles and collapsed rims
// become fans instead of slivers. Shapes of revolution share one routine
// (Revolve) fed with strips of (radius, height, normal) profile points; a
// crease is two strips meeting at the same point.
#include "platform/content/mesh_library.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine::content {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends to a mesh it refers to but does not own. Indices count from the start of that mesh, so
// several passes can add to it one after another.
struct MeshBuilder {
  MeshData& m;

  // Positions, normals and uvs grow together here and must stay the same length. Colours are not
  // touched; Finish fills them once the vertex count is final.
  uint32_t Add(Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
  }

  // Emits a, b, c wound so that cross(b - a, c - a) follows the vertex normals.
  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 &pa = m.positions[a], &pb = m.positions[b], &pc = m.positions[c];
    Vec3 face = glm::cross(pb - pa, pc - pa);
    float scale = glm::dot(pb - pa, pb - pa) + glm::dot(pc - pa, pc - pa);
    // Both sides of this test scale with the fourth power of length, so the cut-off does not
    // depend on mesh size: perpendicular sides of 1 and 1e-6 are just about dropped whether the
    // mesh is tiny or huge.
    if (glm::dot(face, face) <= 1e-12f * scale * scale || scale <= 0.0f) return;  // degenerate
    Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    // The summed vertex normals act as the reference for outwards, so callers may pass corners in
    // either order but must have added sensible normals first. Swapping the local indices leaves
    // the stored vertices alone.
    if (glm::dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
  }

  // Quad a-b-c-d walked around its rim.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Splits along the a-c diagonal, and each half is tested and wound by itself. When two
    // neighbouring corners coincide, one half has no area and vanishes while the other still fills
    // the gap.
    Tri(a, b, c);
    Tri(a, c, d);
  }
};

MeshPtr NewMesh(const char* name) {
  auto mesh = std::make_shared<MeshData>();
  mesh->name = name;
  return mesh;
}

// Must run after the last vertex is added, because the colour array is sized from the position
// count at this moment.
MeshPtr Finish(MeshPtr mesh) {
  mesh->colors.assign(mesh->positions.size(), Color{});
  mesh->Touch();
  return mesh;
}

// ---- Revolve ---------------------------------------------------------------

struct ProfilePoint {
  Vec2 p;  // (radius, height)
  Vec2 n;  // (radial, axial) unit normal
};

// Consecutive points inside a strip are joined by faces; nothing is joined from one strip to the
// next. A crease therefore needs the shared point in both strips, with a different normal in each.
struct Strip {
  std::vector<ProfilePoint> points;
  bool planar_uv = false;  // uv from the projection onto the base plane (caps, domes)
};

// Local frame of a revolution: radial directions u and w, and the axis.
struct Frame {
  Vec3 u{1, 0, 0};
  Vec3 axis{0, 1, 0};
  Vec3 w{0, 0, 1};
};

// Turns each profile point into a ring of segments + 1 vertices, the last repeating the first
// position so that u can reach 1, then joins neighbouring rings of a strip. It appends to the
// mesh, so offsets come from its current size. A planar_radius of zero or less means the widest
// profile point sets the scale of planar uvs.
void Revolve(MeshData& m, const std::vector<Strip>& strips, int segments, const Frame& f,
             float planar_radius) {
  segments = std::max(segments, 3);
  MeshBuilder b{m};
  // Texture v runs along the whole profile.
  float total = 0;
  const ProfilePoint* prev = nullptr;
  for (const auto& s : strips)
    for (const auto& pt : s.points) {
      // The previous point carries over from strip to strip, so v keeps rising along the whole
      // profile. Two strips meeting at a crease add a length of zero there.
      if (prev) total += glm::length(pt.p - prev->p);
      prev = &pt;
    }
  // A profile without length would otherwise divide by zero when v is computed.
  if (total <= 0) total = 1;
  float along = 0;
  prev = nullptr;
  float max_r = planar_radius;
  if (max_r <= 0)
    for (const auto& s : strips)
      for (const auto& pt : s.points) max_r = std::max(max_r, pt.p.x);
  if (max_r <= 0) max_r = 1;

  for (const auto& s : strips) {
    uint32_t prev_ring = 0;
    bool prev_on_axis = false;
    for (size_t k = 0; k < s.points.size(); ++k) {
      const ProfilePoint& pt = s.points[k];
      if (prev) along += glm::length(pt.p - prev->p);
      prev = &pt;
      // The tolerance is relative to the widest radius: with max_r = 0.5, radii up to 5e-7 count
      // as on the axis. This lets rounding errors at a pole still select the fan case below.
      bool on_axis = pt.p.x <= 1e-6f * max_r;
      uint32_t ring = static_cast<uint32_t>(m.positions.size());
      for (int j = 0; j <= segments; ++j) {
        float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
        float c = std::cos(a), sn = std::sin(a);
        // In float arithmetic the sine of a full turn is not exactly zero, so the closing vertex
        // would miss the first one by a hair and leave a crack.
        if (j == segments) c = 1, sn = 0;  // exact seam
        Vec3 pos = f.u * (pt.p.x * c) + f.axis * pt.p.y + f.w * (pt.p.x * sn);
        Vec3 nrm = glm::normalize(f.u * (pt.n.x * c) + f.axis * pt.n.y + f.w * (pt.n.x * sn));
        Vec2 uv;
        if (s.planar_uv) {
          // Maps the axis to (0.5, 0.5) and a point at max_r to the edge of the unit square, like
          // looking straight down the axis.
          uv = {0.5f + 0.5f * pt.p.x * c / max_r, 0.5f + 0.5f * pt.p.x * sn / max_r};
        } else {
          float u = static_cast<float>(j) / static_cast<float>(segments);
          // A pole has one vertex per segment, and each fan triangle uses the one with its own j.
          // Placing u mid-sector keeps the texture from skewing: with 4 segments, triangle 0 spans
          // u 0 to 0.25 and its tip gets 0.125. The clamp covers the extra vertex at j ==
          // segments.
          if (on_axis) u = std::min((static_cast<float>(j) + 0.5f) / static_cast<float>(segments), 1.0f);
          uv = {u, along / total};
        }
        b.Add(pos, nrm, uv);
      }
      // The first ring of a strip has nothing to join to, and two rings that both lie on the axis
      // would enclose no area.
      if (k > 0 && !(on_axis && prev_on_axis)) {
        for (int j = 0; j < segments; ++j) {
          uint32_t a0 = prev_ring + j, a1 = prev_ring + j + 1;
          uint32_t b0 = ring + j, b1 = ring + j + 1;
          // With one ring collapsed onto the axis, a single triangle per segment is enough. The
          // pole vertex with index j is chosen to match the half-step u given above.
          if (prev_on_axis) b.Tri(a0, b1, b0);
          else if (on_axis) b.Tri(a0, a1, b0);
          else b.Quad(a0, a1, b1, b0);
        }
      }
      prev_ring = ring;
      prev_on_axis = on_axis;
    }
  }
}

// Both ends share one normal, so the band shades as straight along the profile and forms a hard
// edge against a neighbouring strip with another normal.
Strip Segment(Vec2 a, Vec2 b, Vec2 n, bool planar = false) {
  return Strip{{{a, n}, {b, n}}, planar};
}

// Quarter (or any) arc of profile points around centre c, angles in radians.
void AppendArc(std::vector<ProfilePoint>& pts, Vec2 c, float r, float a0, float a1, int steps,
               bool skip_first) {
  // Angle 0 points away from the axis and +90 degrees along it. The step count is a divisor, so
  // callers clamp it to at least 1. Skipping the first point lets an arc continue a list that
  // already ends there.
  for (int i = skip_first ? 1 : 0; i <= steps; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    Vec2 n(std::cos(a), std::sin(a));
    pts.push_back({c + r * n, n});
  }
}

// Opposite axes keep the same u and w and differ just in the axis sign. That makes mirrored shapes
// match vertex for vertex, but it also changes the handedness of the frame, which the winding
// choice in Tri absorbs.
Frame FrameFor(Axis axis) {
  switch (axis) {
    case Axis::kPosX: return {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    case Axis::kNegX: return {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}};
    case Axis::kPosY: return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    case Axis::kNegY: return {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    case Axis::kPosZ: return {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    case Axis::kNegZ: return {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
  }
  return {};
}

// Box faces: normal, then right and up as seen from outside.
const Vec3 kBoxFaces[6][3] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

// ---- Extrusion helpers -----------------------------------------------------

struct EdgeRing {
  float inset;  // distance inwards from the outline
  float z;
  float cz;     // normal = cz * z + co * outline normal
  float co;
};

}  // namespace

Vec3 AxisVector(Axis axis) { return FrameFor(axis).axis; }

// ---- Primitives ------------------------------------------------------------

MeshPtr Box(const BoxDesc& desc) {
  auto mesh = NewMesh("box");
  MeshBuilder b{*mesh};
  Vec3 h = desc.size * 0.5f;
  for (const auto& f : kBoxFaces) {
    Vec3 n = f[0], u = f[1], v = f[2];
    uint32_t base = static_cast<uint32_t>(mesh->positions.size());
    for (int k = 0; k < 4; ++k) {
      // Walks the rim as (-,-), (+,-), (+,+), (-,+), the order Quad expects.
      float su = (k == 1 || k == 2) ? 1.0f : -1.0f, sv = (k >= 2) ? 1.0f : -1.0f;
      // The three face vectors lie on different axes, so their signed sum has components of 1 or
      // -1 and scaling by the half size lands on a corner. Corners are repeated per face to keep
      // the normals flat.
      b.Add((n + u * su + v * sv) * h, n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
    }
    b.Quad(base, base + 1, base + 2, base + 3);
  }
  return Finish(mesh);
}

MeshPtr RoundedBox(const RoundedBoxDesc& desc) {
  Vec3 h = glm::max(desc.size * 0.5f, Vec3(1e-6f));
  float r = std::clamp(desc.radius, 0.0f, std::min({h.x, h.y, h.z}));
  // Without a radius, points on the face would coincide with their clamped core below, and
  // normalizing that zero difference would give no valid normal.
  if (r <= 1e-6f) {
    auto box = Box({desc.size});
    box->name = "rounded_box";
    return box;
  }
  const int s = std::max(desc.segments, 1);
  auto mesh = NewMesh("rounded_box");
  MeshBuilder b{*mesh};
  // Grid coordinates along one axis: the rounded zone is sampled at equal
  // angles (inner + r * tan(theta), theta 0..45 degrees on this face).
  auto coords = [&](float e) {
    std::vector<float> c;
    float inner = e - r;
    // Starts at -e, since tan(45 degrees) is 1, and moves towards the flat zone. For e = 1, r =
    // 0.2 and s = 2 the full list is -1, -0.883, -0.8, 0.8, 0.883, 1.
    for (int i = s; i >= 0; --i) c.push_back(-inner - r * std::tan(kPi * 0.25f * i / s));
    for (int i = 0; i <= s; ++i) {
      float v = inner + r * std::tan(kPi * 0.25f * i / s);
      // When the radius uses up the whole half side, inner is 0 and both halves would contribute
      // the same middle coordinate.
      if (i == 0 && v - c.back() < 1e-6f) continue;  // no flat span on this axis
      c.push_back(v);
    }
    return c;
  };
  Vec3 inner = h - Vec3(r);
  for (const auto& f : kBoxFaces) {
    Vec3 n = f[0], right = f[1], up = f[2];
    float en = glm::dot(glm::abs(n), h), eu = glm::dot(glm::abs(right), h), ev = glm::dot(glm::abs(up), h);
    std::vector<float> cu = coords(eu), cv = coords(ev);
    uint32_t base = static_cast<uint32_t>(mesh->positions.size());
    for (float v : cv)
      for (float u : cu) {
        Vec3 p = n * en + right * u + up * v;
        // The core is the closest point of the box shrunk by r. Pushing out from it by r gives
        // flat areas where p differs along one axis, cylinders along edges and sphere patches at
        // corners. The difference is at least r long because p lies on the face, so it can be
        // normalized. Neighbouring faces agree on position and normal along their common border.
        Vec3 core = glm::clamp(p, -inner, inner);
        Vec3 nrm = glm::normalize(p - core);
        b.Add(core + nrm * r, nrm, {0.5f + 0.5f * u / eu, 0.5f + 0.5f * v / ev});
      }
    const uint32_t w = static_cast<uint32_t>(cu.size());
    for (uint32_t j = 0; j + 1 < cv.size(); ++j)
      for (uint32_t i = 0; i + 1 < w; ++i) {
        uint32_t a = base + j * w + i;
        b.Quad(a, a + 1, a + w + 1, a + w);
      }
  }
  return Finish(mesh);
}

MeshPtr Sphere(const SphereDesc& desc) {
  auto mesh = NewMesh("sphere");
  Strip s;
  int rings = std::max(desc.rings, 2);
  AppendArc(s.points, {0, 0}, desc.radius, -kPi * 0.5f, kPi * 0.5f, rings, false);
  // The float cosine at 90 degrees is a tiny value rather than zero, possibly negative, so both
  // poles are put exactly on the axis.
  s.points.front().p.x = 0;
  s.points.back().p.x = 0;
  Revolve(*mesh, {s}, desc.segments, Frame{}, 0);
  return Finish(mesh);
}

MeshPtr Dome(const DomeDesc& desc) {
  auto mesh = NewMesh("dome");
  float a = std::max(desc.radius, 1e-6f), h = std::max(desc.height, 1e-6f);
  // Follows from a sphere passing through both rim and apex. For a = 0.5 and h = 0.25, R is 0.625,
  // the centre sits at -0.375 and the rim angle is about 53 degrees.
  float R = (a * a + h * h) / (2 * h);  // radius of the sphere the cap is cut from
  float cy = h - R;                     // its centre on the axis
  // Measured from the axis. When h exceeds a, R - h turns negative and atan2 returns more than 90
  // degrees, so the cap continues past the equator.
  float max_angle = std::atan2(a, R - h);
  int rings = std::max(desc.rings, 1);
  Strip cap;
  cap.planar_uv = true;
  for (int i = 0; i <= rings; ++i) {
    float t = max_angle * static_cast<float>(i) / static_cast<float>(rings);
    Vec2 n(std::sin(t), std::cos(t));
    cap.points.push_back({Vec2(0, cy) + R * n, n});
  }
  cap.points.front().p.x = 0;
  cap.points.back().p = {a, 0};  // exactly on the base plane
  std::vector<Strip> strips{cap};
  // The disc is its own strip, giving the rim a second set of vertices that face against the axis
  // and keep the edge hard.
  if (desc.close_base) strips.push_back(Segment({a, 0}, {0, 0}, {0, -1}, true));
  // Planar uvs span the widest ring: the rim, or the equator of a cap beyond a hemisphere.
  Revolve(*mesh, strips, desc.segments, FrameFor(desc.axis), h > a ? R : a);
  if (desc.double_sided) {
    MeshData& m = *mesh;
    // Both counts are taken before copying, since the arrays grow inside the loops and must not be
    // re-read as input.
    const uint32_t n = static_cast<uint32_t>(m.positions.size());
    const size_t tris = m.indices.size();
    for (uint32_t i = 0; i < n; ++i) {
      m.positions.push_back(m.positions[i]);
      m.normals.push_back(-m.normals[i]);
      m.uvs.push_back(m.uvs[i]);
    }
    // Copied triangle by triangle with the last two corners exchanged, which reverses the winding
    // to match the negated normals. A closing disc, if present, is doubled as well.
    for (size_t t = 0; t < tris; t += 3) m.indices.insert(m.indices.end(), {n + m.indices[t], n + m.indices[t + 2], n + m.indices[t + 1]});
  }
  return Finish(mesh);
}

MeshPtr Cylinder(const CylinderDesc& desc) {
  auto mesh = NewMesh("cylinder");
  float R = desc.radius, hh = desc.height * 0.5f;
  // Limiting the bevel to the half height keeps the two rims from overlapping, and limiting it to
  // the radius keeps the caps from getting a negative one.
  float bv = std::clamp(desc.bevel, 0.0f, std::min(R, hh));
  int steps = std::max(desc.bevel_segments, 1);
  // An open end has no cap to blend into, so its rim stays sharp.
  float b_lo = desc.cap_bottom ? bv : 0.0f, b_hi = desc.cap_top ? bv : 0.0f;
  std::vector<Strip> strips;
  if (desc.cap_bottom) strips.push_back(Segment({0, -hh}, {R - b_lo, -hh}, {0, -1}, true));
  Strip side;
  // Runs from facing down to facing outwards. With R = 0.5, hh = 0.5 and a bevel of 0.1 it goes
  // from (0.4, -0.5) to (0.5, -0.4), starting with the cap's normal so that the join looks smooth.
  if (b_lo > 0) AppendArc(side.points, {R - b_lo, -hh + b_lo}, b_lo, -kPi * 0.5f, 0, steps, false);
  else side.points.push_back({{R, -hh}, {1, 0}});
  if (b_hi > 0) {
    // If the two bevels use the full height, the lower arc ends exactly where the upper one
    // begins, and the shared ring is added once.
    bool joins = glm::length(side.points.back().p - Vec2(R, hh - b_hi)) < 1e-6f;
    AppendArc(side.points, {R - b_hi, hh - b_hi}, b_hi, 0, kPi * 0.5f, steps, joins);
  } else {
    side.points.push_back({{R, hh}, {1, 0}});
  }
  strips.push_back(side);
  if (desc.cap_top) strips.push_back(Segment({R - b_hi, hh}, {0, hh}, {0, 1}, true));
  Revolve(*mesh, strips, desc.segments, Frame{}, R);
  return Finish(mesh);
}

MeshPtr Cone(const ConeDesc& desc) {
  auto mesh = NewMesh("cone");
  float R = desc.radius, rt = std::max(desc.top_radius, 0.0f), hh = desc.height * 0.5f;
  // Perpendicular to the slanted side, pointing outwards. Radius 0.5, no top and height 1 give (1,
  // 0.5), or about (0.894, 0.447) once normalized.
  Vec2 n = glm::normalize(Vec2(desc.height, R - rt));
  std::vector<Strip> strips;
  if (desc.cap) strips.push_back(Segment({0, -hh}, {R, -hh}, {0, -1}, true));
  // Even at a pointed tip Revolve emits one vertex per segment, so each keeps the slanted normal
  // of its own direction instead of a shared one.
  strips.push_back(Segment({R, -hh}, {rt, hh}, n));
  if (desc.cap && rt > 0) strips.push_back(Segment({rt, hh}, {0, hh}, {0, 1}, true));
  // Both caps are scaled by the larger radius, so their planar uvs stay within range.
  Revolve(*mesh, strips, desc.segments, Frame{}, std::max(R, rt));
  return Finish(mesh);
}

MeshPtr Capsule(const CapsuleDesc& desc) {
  auto mesh = NewMesh("capsule");
  // Half the length of the straight part. A height below two radii gives 0, and the result is a
  // plain sphere.
  float r = desc.radius, c = std::max(desc.height * 0.5f - r, 0.0f);
  int rings = std::max(desc.rings, 1);
  Strip s;
  AppendArc(s.points, {0, -c}, r, -kPi * 0.5f, 0, rings, false);
  // The gap between the two equator rings becomes the straight wall. Without a gap the second ring
  // would repeat the first, so it is skipped.
  AppendArc(s.points, {0, c}, r, 0, kPi * 0.5f, rings, c <= 1e-6f);
  s.points.front().p.x = 0;
  s.points.back().p.x = 0;
  Revolve(*mesh, {s}, desc.segments, Frame{}, r);
  return Finish(mesh);
}

MeshPtr Torus(const TorusDesc& desc) {
  auto mesh = NewMesh("torus");
  Strip s;
  int sides = std::max(desc.sides, 3);
  // The full turn starts and ends on the inner side of the tube, facing the axis.
  AppendArc(s.points, {desc.radius, 0}, desc.tube_radius, -kPi, kPi, sides, false);
  s.points.back() = s.points.front();  // exact seam
  Revolve(*mesh, {s}, desc.segments, Frame{}, 0);
  return Finish(mesh);
}

MeshPtr Plane(const PlaneDesc& desc) {
  auto mesh = NewMesh("plane");
  MeshBuilder b{*mesh};
  // The switch picks u and v so that the texture reads unmirrored from the facing side; the
  // winding itself comes from the normal.
  Vec3 n = AxisVector(desc.facing), u(1, 0, 0), v(0, 1, 0);
  switch (desc.facing) {
    case Axis::kPosX: u = {0, 0, 1}, v = {0, 1, 0}; break;
    case Axis::kNegX: u = {0, 0, -1}, v = {0, 1, 0}; break;
    case Axis::kPosY: u = {1, 0, 0}, v = {0, 0, 1}; break;
    case Axis::kNegY: u = {-1, 0, 0}, v = {0, 0, 1}; break;
    case Axis::kPosZ: u = {-1, 0, 0}, v = {0, 1, 0}; break;
    case Axis::kNegZ: u = {1, 0, 0}, v = {0, 1, 0}; break;
  }
  int rx = std::max(desc.resolution_x, 1), ry = std::max(desc.resolution_y, 1);
  for (int j = 0; j <= ry; ++j)
    for (int i = 0; i <= rx; ++i) {
      float fu = static_cast<float>(i) / static_cast<float>(rx);
      float fv = static_cast<float>(j) / static_cast<float>(ry);
      b.Add(u * ((fu - 0.5f) * desc.size.x) + v * ((fv - 0.5f) * desc.size.y), n, {fu, fv});
    }
  const uint32_t w = static_cast<uint32_t>(rx + 1);
  for (uint32_t j = 0; j < static_cast<uint32_t>(ry); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(rx); ++i) {
      uint32_t a = j * w + i;
      b.Quad(a, a + 1, a + w + 1, a + w);
    }
  return Finish(mesh);
}

MeshPtr Lathe(const LatheDesc& desc) {
  auto mesh = NewMesh("lathe");
  std::vector<Vec2> pts;
  for (Vec2 p : desc.profile) {
    p.x = std::max(p.x, 0.0f);
    // Repeated points, including those made equal by the clamp to the axis, are removed because a
    // zero-length segment has no direction to normalize.
    if (pts.empty() || glm::length(p - pts.back()) > 1e-7f) pts.push_back(p);
  }
  if (pts.size() < 2) return Finish(mesh);
  // Normal of each segment: right of its direction.
  std::vector<Vec2> seg(pts.size() - 1);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 d = glm::normalize(pts[i + 1] - pts[i]);
    // Walking upwards, d = (0, 1) gives (1, 0), away from the axis.
    seg[i] = {d.y, -d.x};
  }
  float crease_cos = std::cos(desc.crease_degrees * kDeg2Rad);
  std::vector<Strip> strips(1);
  strips.back().points.push_back({pts[0], seg[0]});
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    Vec2 n0 = seg[i - 1], n1 = seg[i];
    // The dot product of the unit normals is the cosine of the turn. At 40 degrees the limit is
    // about 0.766, so a right-angled corner with a dot of 0 becomes a crease.
    if (glm::dot(n0, n1) < crease_cos) {
      // The corner is stored twice, closing one strip with the old normal and opening the next
      // with the new one.
      strips.back().points.push_back({pts[i], n0});
      strips.emplace_back();
      strips.back().points.push_back({pts[i], n1});
    } else {
      strips.back().points.push_back({pts[i], glm::normalize(n0 + n1)});
    }
  }
  // The end points take the normal of their single segment; the profile is not smoothed from its
  // last point back to its first.
  strips.back().points.push_back({pts.back(), seg.back()});
  Revolve(*mesh, strips, desc.segments, Frame{}, 0);
  return Finish(mesh);
}

MeshPtr Extrude(const ExtrudeDesc& desc) {
  auto mesh = NewMesh("extrusion");
  MeshBuilder b{*mesh};
  Outline pts;
  for (Vec2 p : desc.outline)
    if (pts.empty() || glm::length(p - pts.back()) > 1e-7f) pts.push_back(p);
  while (pts.size() > 1 && glm::length(pts.back() - pts.front()) <= 1e-7f) pts.pop_back();
  if (pts.size() < 3) return Finish(mesh);
  // The edge normals below point right of the walking direction, which is outwards just for this
  // orientation.
  MakeCounterClockwise(pts);
  const size_t n = pts.size();

  // Outline geometry: edge normals, vertex normals, creases, miter directions.
  std::vector<Vec2> edge_n(n), vert_n(n), miter(n);
  std::vector<bool> crease(n);
  // Entry i is the distance walked to point i, and the extra last entry holds the full length of
  // the closed outline.
  std::vector<float> perimeter(n + 1, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    Vec2 d = glm::normalize(pts[(i + 1) % n] - pts[i]);
    edge_n[i] = {d.y, -d.x};
    perimeter[i + 1] = perimeter[i] + glm::length(pts[(i + 1) % n] - pts[i]);
  }
  float crease_cos = std::cos(desc.crease_degrees * kDeg2Rad);
  for (size_t i = 0; i < n; ++i) {
    Vec2 e0 = edge_n[(i + n - 1) % n], e1 = edge_n[i];
    Vec2 sum = e0 + e1;
    // If the outline doubles back on itself, the two normals cancel and their sum has no
    // direction, so the following edge's normal stands in.
    vert_n[i] = glm::length(sum) > 1e-6f ? glm::normalize(sum) : e1;
    crease[i] = glm::dot(e0, e1) < crease_cos;
    // Stretches the corner direction so that moving by an inset shifts both adjoining edges by
    // that inset. At a right angle the dot is 0.707 and the length 1.414. The floor of 0.25 limits
    // the stretch at sharp spikes to 4.
    miter[i] = vert_n[i] / std::max(glm::dot(vert_n[i], e1), 0.25f);
  }

  // Profile of the side wall from front to back, as bands of smoothly joined rings.
  float hd = desc.depth * 0.5f;
  float r = desc.edge == EdgeStyle::kNone ? 0.0f : std::clamp(desc.edge_size, 0.0f, hd);
  // A size of zero falls back to the plain style, so the rounded and bevelled branches can rely on
  // r > 0.
  EdgeStyle style = r > 0 ? desc.edge : EdgeStyle::kNone;
  std::vector<std::vector<EdgeRing>> bands;
  if (style == EdgeStyle::kNone) {
    bands.push_back({{0, -hd, 0, 1}, {0, hd, 0, 1}});
  } else if (style == EdgeStyle::kRound) {
    std::vector<EdgeRing> band;
    int steps = std::max(desc.edge_segments, 1);
    for (int k = 0; k <= steps; ++k) {
      float t = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(steps);
      // At k = 0 the ring is inset by r, lies on the front plane and faces -z like the cap; at the
      // last step it reaches the full outline and faces straight outwards.
      band.push_back({r * (1 - std::sin(t)), -hd + r * (1 - std::cos(t)), -std::cos(t), std::sin(t)});
    }
    for (int k = steps; k >= 0; --k) {
      float t = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(steps);
      EdgeRing ring{r * (1 - std::sin(t)), hd - r * (1 - std::cos(t)), std::cos(t), std::sin(t)};
      // When the rounding uses the whole depth, the front and back halves meet in one ring, which
      // must not be stored twice.
      if (k == steps && ring.z - band.back().z < 1e-6f) continue;  // no straight wall
      band.push_back(ring);
    }
    bands.push_back(band);
  } else {
    const float c = std::sqrt(0.5f);
    // Each flat face gets its own band, so rings at the bevel edges are repeated with different
    // normals and the edges stay hard.
    bands.push_back({{r, -hd, -c, c}, {0, -hd + r, -c, c}});
    if (hd - r > -hd + r + 1e-6f) bands.push_back({{0, -hd + r, 0, 1}, {0, hd - r, 0, 1}});
    bands.push_back({{0, hd - r, c, c}, {r, hd, c, c}});
  }
  float profile_len = 0;
  {
    const EdgeRing* last = nullptr;
    for (const auto& band : bands)
      for (const auto& ring : band) {
        if (last) profile_len += std::hypot(ring.inset - last->inset, ring.z - last->z);
        last = &ring;
      }
  }
  if (profile_len <= 0) profile_len = 1;

  // Runs of the outline between creases: (outline index, normal, u).
  struct RunPoint {
    size_t i;
    Vec2 n;
    float u;
  };
  std::vector<std::vector<RunPoint>> runs;
  // Starting at a crease means that no smooth run is cut in two where the outline array wraps
  // around.
  size_t first = 0;
  while (first < n && !crease[first]) ++first;
  const float total = perimeter[n];
  if (first == n) {
    runs.emplace_back();
    // Without creases, one run covers the outline and repeats point 0 at the end with u = 1, so
    // the texture does not run backwards across the last edge.
    for (size_t i = 0; i <= n; ++i) runs.back().push_back({i % n, vert_n[i % n], perimeter[i] / total});
  } else {
    for (size_t step = 0; step <= n; ++step) {
      size_t i = (first + step) % n;
      float dist = perimeter[i] - perimeter[first];
      // Distances count from the starting crease. With a length of 4 and a start at distance 2,
      // point 0 gives -2 + 4 = 2 and u = 0.5. The last step returns to the start and must give 1
      // instead of 0.
      if (dist < 0 || (step == n)) dist += total;
      float u = dist / total;
      if (step == 0) {
        runs.emplace_back();
        runs.back().push_back({i, edge_n[i], u});
      } else if (crease[i]) {
        // The crease ends the current run with the normal of the edge before it, then opens
        // another with the normal of the edge after it. The final step just closes.
        runs.back().push_back({i, edge_n[(i + n - 1) % n], u});
        if (step < n) {
          runs.emplace_back();
          runs.back().push_back({i, edge_n[i], u});
        }
      } else {
        runs.back().push_back({i, vert_n[i], u});
      }
    }
  }

  // Side wall.
  float along = 0;
  const EdgeRing* last_ring = nullptr;
  for (const auto& band : bands) {
    // The v values are worked out once per band, before the runs, because each run passes through
    // the same rings and must not advance the length again.
    std::vector<float> vs;
    for (const auto& ring : band) {
      if (last_ring) along += std::hypot(ring.inset - last_ring->inset, ring.z - last_ring->z);
      last_ring = &ring;
      vs.push_back(along / profile_len);
    }
    for (const auto& run : runs) {
      uint32_t base = static_cast<uint32_t>(mesh->positions.size());
      for (size_t k = 0; k < band.size(); ++k) {
        const EdgeRing& ring = band[k];
        for (const auto& rp : run) {
          // Insets move along the miter, while shading uses the run's normal, so both sides of a
          // crease share positions but not normals.
          Vec2 q = pts[rp.i] - miter[rp.i] * ring.inset;
          Vec3 nrm = glm::normalize(Vec3(rp.n * ring.co, ring.cz));
          b.Add({q, ring.z}, nrm, {rp.u, vs[k]});
        }
      }
      const uint32_t w = static_cast<uint32_t>(run.size());
      for (uint32_t k = 0; k + 1 < band.size(); ++k)
        for (uint32_t i = 0; i + 1 < w; ++i) {
          uint32_t a = base + k * w + i;
          b.Quad(a, a + 1, a + w + 1, a + w);
        }
    }
  }

  // Caps.
  Vec2 lo = pts[0], hi = pts[0];
  for (Vec2 p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // Guards the uv division against an outline with no extent on one axis.
  Vec2 span = glm::max(hi - lo, Vec2(1e-6f));
  // The triangles of the full outline serve both caps, as insetting moves points but keeps their
  // count and order. Tri turns them to suit each cap's normal.
  std::vector<uint32_t> tris = TriangulateOutline(pts);
  float cap_inset = style == EdgeStyle::kNone ? 0.0f : r;
  auto cap = [&](float z, float nz) {
    uint32_t base = static_cast<uint32_t>(mesh->positions.size());
    for (size_t i = 0; i < n; ++i) {
      Vec2 q = pts[i] - miter[i] * cap_inset;
      // The uvs are relative to the full outline's bounds, so an inset cap shows a slightly
      // cropped texture rather than a stretched one.
      b.Add({q, z}, {0, 0, nz}, (q - lo) / span);
    }
    for (size_t t = 0; t + 2 < tris.size(); t += 3) b.Tri(base + tris[t], base + tris[t + 1], base + tris[t + 2]);
  };
  if (desc.front_cap) cap(-hd, -1);
  if (desc.back_cap) cap(hd, 1);
  return Finish(mesh);
}

// ---- Utilities -------------------------------------------------------------

Mat4 MakeTransform(Vec3 translation, Vec3 euler_degrees, Vec3 scale) {
  Mat4 t = glm::translate(Mat4(1.0f), translation);
  Mat4 r = glm::mat4_cast(math::FromEuler(euler_degrees));
  // Read from right to left: a point is scaled in its own axes, then rotated, then moved.
  return t * r * glm::scale(Mat4(1.0f), scale);
}

void TransformMesh(MeshData& mesh, const Mat4& transform) {
  glm::mat3 lin(transform);
  // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
  // turns the direction (1, 1, 0) into (0.5, 1, 0). Translation is left out with the fourth
  // column.
  glm::mat3 normal_m = glm::transpose(glm::inverse(lin));
  for (auto& p : mesh.positions) p = Vec3(transform * Vec4(p, 1.0f));
  for (auto& nrm : mesh.normals) {
    Vec3 t = normal_m * nrm;
    float len = glm::length(t);
    nrm = len > 1e-12f ? t / len : nrm;
  }
  // A negative determinant, as from a scale of (-1, 1, 1), mirrors the mesh and would leave its
  // triangles wound against their normals.
  if (glm::determinant(lin) < 0)
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  mesh.Touch();
}

MeshPtr Transformed(const MeshData& mesh, const Mat4& transform) {
  auto copy = CopyMesh(mesh);
  TransformMesh(*copy, transform);
  return copy;
}

MeshPtr Merge(const std::vector<MeshPart>& parts, std::string name) {
  auto out = std::make_shared<MeshData>();
  out->name = std::move(name);
  for (const auto& part : parts) {
    if (!part.mesh) continue;
    // Works on a copy, so a source mesh can be used by several parts and stays unchanged.
    MeshData piece = *part.mesh;
    // Missing normals are rebuilt before the transform, so they go through the same rotation and
    // mirroring as supplied ones.
    if (piece.normals.size() != piece.positions.size()) piece.RecalculateNormals();
    TransformMesh(piece, part.transform);
    const size_t count = piece.positions.size();
    // Taken before this part's vertices are appended, as its indices must be shifted by the number
    // already present.
    const uint32_t base = static_cast<uint32_t>(out->positions.size());
    out->positions.insert(out->positions.end(), piece.positions.begin(), piece.positions.end());
    out->normals.insert(out->normals.end(), piece.normals.begin(), piece.normals.end());
    // The part's colour wins over the mesh's own colours, with the default as last resort. Each
    // branch adds exactly count entries, as do the uvs below, which keeps the arrays aligned
    // across parts.
    if (part.color) out->colors.insert(out->colors.end(), count, *part.color);
    else if (piece.colors.size() == count) out->colors.insert(out->colors.end(), piece.colors.begin(), piece.colors.end());
    else out->colors.insert(out->colors.end(), count, Color{});
    if (piece.uvs.size() == count) out->uvs.insert(out->uvs.end(), piece.uvs.begin(), piece.uvs.end());
    else out->uvs.insert(out->uvs.end(), count, Vec2(0));
    for (uint32_t idx : piece.indices) out->indices.push_back(base + idx);
  }
  out->Touch();
  return out;
}

void SetColor(MeshData& mesh, Color color) {
  mesh.colors.assign(mesh.positions.size(), color);
  mesh.Touch();
}

MeshPtr CopyMesh(const MeshData& mesh) { return std::make_shared<MeshData>(mesh); }

void FlipFaces(MeshData& mesh) {
  // Winding and normals have to be reversed together, or the face direction would no longer agree
  // with the shading. Calling this twice restores the geometry.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  for (auto& nrm : mesh.normals) nrm = -nrm;
  mesh.Touch();
}

}  // namespace engine::content
