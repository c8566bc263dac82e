// Ear clipping with hole bridging. Points lying on the edge of a candidate
// ear block it (so collinear cut points stay corners of the cap and the cap
// meets its sides without T-junctions). A hole is joined to its outline by a
// bridge from its right-most point to the nearest outline point that sees it
// inside that point's wedge; the bridge's two copies make one polygon.
#include "platform/geometry/polygon_triangulation.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::geometry {
namespace {

struct Node {
  Vec2 p;
  uint32_t id;
};

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool PointInPolygon(Vec2 p, const std::vector<Vec2>& poly) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Proper crossing of segments ab and cd; touching at a shared end does not count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  if (a == c || a == d || b == c || b == d) return false;
  float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Whether `m` lies inside the interior wedge at node i of a counter-clockwise polygon.
bool InWedge(const std::vector<Node>& poly, size_t i, Vec2 m) {
  const size_t n = poly.size();
  Vec2 a = poly[(i + n - 1) % n].p, p = poly[i].p, b = poly[(i + 1) % n].p;
  if (Cross(a, p, b) >= 0) return Cross(a, p, m) > 0 && Cross(p, b, m) > 0;
  return !(Cross(a, p, m) <= 0 && Cross(p, b, m) <= 0);
}

bool CrossesAny(Vec2 a, Vec2 b, const std::vector<Node>& poly) {
  for (size_t i = 0; i < poly.size(); ++i)
    if (SegmentsCross(a, b, poly[i].p, poly[(i + 1) % poly.size()].p)) return true;
  return false;
}

// Joins `hole` (clockwise) into `outer` (counter-clockwise). False when no bridge was found.
bool Bridge(std::vector<Node>& outer, const std::vector<Node>& hole, const std::vector<std::vector<Node>>& others) {
  size_t mi = 0;
  for (size_t i = 1; i < hole.size(); ++i)
    if (hole[i].p.x > hole[mi].p.x) mi = i;
  const Vec2 m = hole[mi].p;
  std::vector<size_t> order(outer.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    Vec2 da = outer[a].p - m, db = outer[b].p - m;
    return glm::dot(da, da) < glm::dot(db, db);
  });
  for (size_t pi : order) {
    const Vec2 p = outer[pi].p;
    if (p == m || !InWedge(outer, pi, m)) continue;
    if (CrossesAny(m, p, outer) || CrossesAny(m, p, hole)) continue;
    bool blocked = false;
    for (const auto& o : others) blocked = blocked || CrossesAny(m, p, o);
    if (blocked) continue;
    std::vector<Node> merged;
    merged.reserve(outer.size() + hole.size() + 2);
    merged.insert(merged.end(), outer.begin(), outer.begin() + static_cast<long>(pi) + 1);
    for (size_t k = 0; k <= hole.size(); ++k) merged.push_back(hole[(mi + k) % hole.size()]);
    merged.push_back(outer[pi]);
    merged.insert(merged.end(), outer.begin() + static_cast<long>(pi) + 1, outer.end());
    outer = std::move(merged);
    return true;
  }
  return false;
}

bool EarClip(std::vector<Node> poly, float eps, float flat, std::vector<std::array<uint32_t, 3>>& out) {
  bool clean = true;
  while (poly.size() > 3) {
    const size_t n = poly.size();
    size_t ear = n;
    for (size_t i = 0; i < n && ear == n; ++i) {
      const size_t ia = (i + n - 1) % n, ic = (i + 1) % n;
      const Vec2 a = poly[ia].p, b = poly[i].p, c = poly[ic].p;
      if (Cross(a, b, c) <= eps) continue;
      bool blocked = false;
      for (size_t j = 0; j < n && !blocked; ++j) {
        if (j == i || j == ia || j == ic) continue;
        const Vec2 q = poly[j].p;
        if (q == a || q == b || q == c) continue;  // the other copy of a bridge end
        blocked = InTriangle(q, a, b, c);
      }
      if (!blocked) ear = i;
    }
    if (ear == n) {
      // No clean ear: cut points in a row (noise makes them look bent) or a crossing
      // outline. Take the flattest corner; a nearly straight one gives a zero-area
      // triangle, which keeps the cap joined to its sides.
      float best = -INFINITY;
      for (size_t i = 0; i < n; ++i) {
        float c = Cross(poly[(i + n - 1) % n].p, poly[i].p, poly[(i + 1) % n].p);
        float score = std::abs(c) <= flat ? INFINITY : c;
        if (score > best) best = score, ear = i;
      }
      if (best != INFINITY && best <= eps) clean = false;
    }
    out.push_back({poly[(ear + n - 1) % n].id, poly[ear].id, poly[(ear + 1) % n].id});
    poly.erase(poly.begin() + static_cast<long>(ear));
  }
  if (poly.size() == 3) out.push_back({poly[0].id, poly[1].id, poly[2].id});
  return clean;
}

}  // namespace

float SignedArea2(const std::vector<Vec2>& points) {
  float a = 0;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    a += (points[j].x - points[i].x) * (points[j].y + points[i].y);
  return a;
}

bool TriangulateLoops(const std::vector<std::vector<Vec2>>& loops, std::vector<std::array<uint32_t, 3>>& out) {
  const size_t count = loops.size();
  std::vector<float> area(count, 0);
  std::vector<uint32_t> offset(count, 0);
  Vec2 lo(INFINITY), hi(-INFINITY);
  uint32_t next = 0;
  for (size_t l = 0; l < count; ++l) {
    offset[l] = next;
    next += static_cast<uint32_t>(loops[l].size());
    for (Vec2 p : loops[l]) lo = glm::min(lo, p), hi = glm::max(hi, p);
  }
  if (next == 0) return true;
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  const float eps = extent * extent * 1e-12f;
  std::vector<bool> usable(count);
  for (size_t l = 0; l < count; ++l) {
    usable[l] = loops[l].size() >= 3;
    if (usable[l]) area[l] = SignedArea2(loops[l]);
    usable[l] = usable[l] && std::abs(area[l]) > eps;
  }
  // Depth: how many other loops contain a loop.
  std::vector<int> depth(count, 0);
  std::vector<long> parent(count, -1);
  for (size_t l = 0; l < count; ++l) {
    if (!usable[l]) continue;
    for (size_t k = 0; k < count; ++k)
      if (k != l && usable[k] && PointInPolygon(loops[l][0], loops[k])) ++depth[l];
  }
  for (size_t l = 0; l < count; ++l) {
    if (!usable[l] || depth[l] % 2 == 0) continue;
    for (size_t k = 0; k < count; ++k) {
      if (k == l || !usable[k] || depth[k] != depth[l] - 1 || !PointInPolygon(loops[l][0], loops[k])) continue;
      if (parent[l] < 0 || std::abs(area[k]) < std::abs(area[size_t(parent[l])])) parent[l] = long(k);
    }
  }
  auto nodes = [&](size_t l, bool ccw) {
    std::vector<Node> v;
    for (size_t i = 0; i < loops[l].size(); ++i) v.push_back({loops[l][i], offset[l] + uint32_t(i)});
    if ((area[l] > 0) != ccw) std::reverse(v.begin(), v.end());
    return v;
  };
  bool clean = true;
  for (size_t l = 0; l < count; ++l) {
    if (!usable[l] && loops[l].size() >= 3) {
      // A flat loop encloses nothing; a fan of zero-area triangles still joins its edges.
      for (uint32_t i = 1; i + 1 < loops[l].size(); ++i) out.push_back({offset[l], offset[l] + i, offset[l] + i + 1});
      continue;
    }
    if (!usable[l] || depth[l] % 2 != 0) continue;
    std::vector<Node> outer = nodes(l, true);
    std::vector<std::vector<Node>> holes;
    for (size_t k = 0; k < count; ++k)
      if (usable[k] && parent[k] == long(l)) holes.push_back(nodes(k, false));
    // Right-most holes first, so later bridges see the earlier ones as part of the outline.
    std::sort(holes.begin(), holes.end(), [](const auto& a, const auto& b) {
      auto mx = [](const std::vector<Node>& h) {
        float x = -INFINITY;
        for (const Node& n : h) x = std::max(x, n.p.x);
        return x;
      };
      return mx(a) > mx(b);
    });
    for (size_t h = 0; h < holes.size(); ++h) {
      std::vector<std::vector<Node>> rest(holes.begin() + static_cast<long>(h) + 1, holes.end());
      if (!Bridge(outer, holes[h], rest)) clean = false;
    }
    clean = EarClip(std::move(outer), eps, extent * extent * 1e-8f, out) && clean;
  }
  return clean;
}

}  // namespace engine::geometry
