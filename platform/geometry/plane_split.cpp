// Plane split. Every point made on the cut is computed from the welded pair
// of positions of its edge, in one canonical order, so the two triangles that
// share an edge, the uv-seam copies of that edge and the cap all get
// bit-identical positions: the pieces stay watertight.
//
// Sections: classification, one side's builder, cut loops, caps, SplitHull.
#include "platform/geometry/plane_split.hpp"

#include "platform/geometry/polygon_triangulation.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine::geometry {
namespace {

// ---- Classification -------------------------------------------------------------

struct Classified {
  std::vector<float> d;     // signed distance, 0 when within the tolerance
  std::vector<int> side;    // -1, 0, +1
  std::vector<uint32_t> weld;
  std::vector<Vec3> rep;    // position of each weld id
};

Classified Classify(const Hull& hull, Vec3 point, Vec3 normal, float eps) {
  Classified c;
  const size_t n = hull.vertices.size();
  std::vector<Vec3> positions(n);
  for (size_t i = 0; i < n; ++i) positions[i] = hull.vertices[i].position;
  c.weld = WeldByPosition(positions);
  c.rep.resize(n);
  for (size_t i = 0; i < n; ++i) c.rep[c.weld[i]] = positions[i];
  c.d.resize(n);
  c.side.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Distance from the welded position, so copies of a vertex always agree.
    float d = glm::dot(c.rep[c.weld[i]] - point, normal);
    if (std::abs(d) <= eps) d = 0;
    c.d[i] = d;
    c.side[i] = d > 0 ? 1 : (d < 0 ? -1 : 0);
  }
  return c;
}

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(a) << 32) | b;
}

// Where edge (i, j) crosses the plane, as the fraction from the lower weld id's end.
struct Crossing {
  uint32_t lo, hi;  // vertex indices ordered by weld id
  float t;
};

Crossing CrossingOf(const Classified& c, uint32_t i, uint32_t j) {
  if (c.weld[i] > c.weld[j]) std::swap(i, j);
  return {i, j, c.d[i] / (c.d[i] - c.d[j])};
}

Vec3 CrossingPoint(const Classified& c, const Crossing& x) {
  Vec3 a = c.rep[c.weld[x.lo]], b = c.rep[c.weld[x.hi]];
  return a + (b - a) * x.t;
}

// ---- One side's builder -----------------------------------------------------------

class SideBuilder {
 public:
  SideBuilder(const Hull& src, const Classified& c, Hull& out) : src_(src), c_(c), out_(out) {
    out_.kind = src.kind;
    remap_.assign(src.vertices.size(), UINT32_MAX);
  }

  uint32_t Original(uint32_t i) {
    if (remap_[i] == UINT32_MAX) {
      remap_[i] = static_cast<uint32_t>(out_.vertices.size());
      out_.vertices.push_back(src_.vertices[i]);
    }
    return remap_[i];
  }

  uint32_t OnEdge(uint32_t i, uint32_t j) {
    auto [it, added] = edge_.emplace(PairKey(i, j), 0u);
    if (!added) return it->second;
    const Crossing x = CrossingOf(c_, i, j);
    const HullVertex &a = src_.vertices[x.lo], &b = src_.vertices[x.hi];
    HullVertex v;
    v.position = CrossingPoint(c_, x);
    Vec3 n = a.normal + (b.normal - a.normal) * x.t;
    float len = glm::length(n);
    v.normal = len > 1e-12f ? n / len : a.normal;
    v.uv = a.uv + (b.uv - a.uv) * x.t;
    v.color = Color::Lerp(a.color, b.color, x.t);
    it->second = static_cast<uint32_t>(out_.vertices.size());
    out_.vertices.push_back(v);
    return it->second;
  }

  void Triangle(uint32_t a, uint32_t b, uint32_t c) { out_.indices.insert(out_.indices.end(), {a, b, c}); }

  void Whole(uint32_t a, uint32_t b, uint32_t c) { Triangle(Original(a), Original(b), Original(c)); }

  // The part of triangle (a, b, c) on side `s`, fanned from its first corner.
  void Clipped(const uint32_t tri[3], int s) {
    uint32_t poly[4];
    int n = 0;
    for (int e = 0; e < 3; ++e) {
      uint32_t i = tri[e], j = tri[(e + 1) % 3];
      int si = c_.side[i] * s, sj = c_.side[j] * s;
      if (si >= 0) poly[n++] = Original(i);
      if (si * sj < 0) poly[n++] = OnEdge(i, j);
    }
    for (int k = 1; k + 1 < n; ++k) Triangle(poly[0], poly[k], poly[k + 1]);
  }

 private:
  const Hull& src_;
  const Classified& c_;
  Hull& out_;
  std::vector<uint32_t> remap_;
  std::unordered_map<uint64_t, uint32_t> edge_;
};

// ---- Cut loops --------------------------------------------------------------------

// Points of the cut, keyed by the welded vertex on the plane or the welded edge crossing it.
class CutGraph {
 public:
  explicit CutGraph(const Classified& c) : c_(c) {}

  uint32_t AtVertex(uint32_t i) { return Node(uint64_t(1) << 63 | c_.weld[i], c_.rep[c_.weld[i]]); }
  uint32_t AtCrossing(uint32_t i, uint32_t j) {
    const Crossing x = CrossingOf(c_, i, j);
    return Node(PairKey(c_.weld[i], c_.weld[j]), CrossingPoint(c_, x));
  }
  void Segment(uint32_t a, uint32_t b) {
    if (a == b) return;
    segments_.push_back({a, b});
  }

  // Closed loops as point lists; open chains are only counted.
  std::vector<std::vector<Vec3>> Loops(int& open_chains) const {
    std::vector<std::vector<uint32_t>> adj(points_.size());
    for (uint32_t s = 0; s < segments_.size(); ++s) {
      adj[segments_[s][0]].push_back(s);
      adj[segments_[s][1]].push_back(s);
    }
    std::vector<bool> used(segments_.size(), false);
    std::vector<std::vector<Vec3>> loops;
    open_chains = 0;
    // Open chains first, walked from an end, so each counts once; then the closed loops.
    std::vector<std::pair<uint32_t, uint32_t>> starts;  // (segment, start node)
    for (uint32_t p = 0; p < adj.size(); ++p)
      if (adj[p].size() % 2 == 1)
        for (uint32_t s : adj[p]) starts.emplace_back(s, p);
    for (uint32_t s = 0; s < segments_.size(); ++s) starts.emplace_back(s, segments_[s][0]);
    for (auto [s0, start] : starts) {
      if (used[s0]) continue;
      used[s0] = true;
      std::vector<uint32_t> chain{start};
      uint32_t at = segments_[s0][0] == start ? segments_[s0][1] : segments_[s0][0];
      bool closed = false;
      while (true) {
        if (at == start) {
          closed = true;
          break;
        }
        chain.push_back(at);
        uint32_t next_seg = UINT32_MAX;
        for (uint32_t s : adj[at])
          if (!used[s]) {
            next_seg = s;
            break;
          }
        if (next_seg == UINT32_MAX) break;
        used[next_seg] = true;
        at = segments_[next_seg][0] == at ? segments_[next_seg][1] : segments_[next_seg][0];
      }
      if (!closed) {
        ++open_chains;
        continue;
      }
      std::vector<Vec3> loop;
      for (uint32_t p : chain) loop.push_back(points_[p]);
      loops.push_back(std::move(loop));
    }
    return loops;
  }

  bool empty() const { return segments_.empty(); }

 private:
  uint32_t Node(uint64_t key, Vec3 p) {
    auto [it, added] = ids_.emplace(key, static_cast<uint32_t>(points_.size()));
    if (added) points_.push_back(p);
    return it->second;
  }
  const Classified& c_;
  std::unordered_map<uint64_t, uint32_t> ids_;
  std::vector<Vec3> points_;
  std::vector<std::array<uint32_t, 2>> segments_;
};

// ---- Caps -------------------------------------------------------------------------

// Adds the cap over `loops` to `out`, facing `outward`. `u`, `v` span the plane with cross(u, v) = normal.
void AddCap(Hull& out, const std::vector<std::vector<Vec3>>& loops, const std::vector<std::array<uint32_t, 3>>& tris,
            Vec3 u, Vec3 v, bool keep_ccw, Vec3 outward, const CapStyle& style) {
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  for (const auto& loop : loops)
    for (Vec3 p : loop) {
      HullVertex hv;
      hv.position = p;
      hv.normal = outward;
      hv.uv = Vec2(glm::dot(p, u), glm::dot(p, v)) * style.uv_scale + style.uv_offset;
      hv.color = style.color;
      out.vertices.push_back(hv);
    }
  for (const auto& t : tris) {
    // Counter-clockwise in (u, v) faces +normal; the front side's cap faces -normal.
    if (keep_ccw)
      out.indices.insert(out.indices.end(), {base + t[0], base + t[1], base + t[2]});
    else
      out.indices.insert(out.indices.end(), {base + t[0], base + t[2], base + t[1]});
  }
}

}  // namespace

// ---- SplitHull ----------------------------------------------------------------------

SplitResult SplitHull(const Hull& hull, Vec3 point, Vec3 normal, bool fill_cut, const CapStyle& cap) {
  SplitResult r;
  r.front.kind = r.back.kind = hull.kind;
  const float nlen = glm::length(normal);
  if (hull.IsEmpty() || !(nlen > 1e-12f) || !std::isfinite(nlen) || !std::isfinite(glm::dot(point, point))) return r;
  normal /= nlen;
  const Bounds bounds = hull.ComputeBounds();
  const float size = std::max(glm::length(bounds.size()), 1e-6f);
  const float eps = size * 1e-5f;
  const Classified c = Classify(hull, point, normal, eps);

  // Thin side: everything of it lies within this distance of the plane.
  float max_front = 0, max_back = 0;
  for (uint32_t i : hull.indices) {
    max_front = std::max(max_front, c.d[i]);
    max_back = std::max(max_back, -c.d[i]);
  }
  const float sliver = size * 1e-3f;
  auto whole = [&](Hull& side, SplitStatus status) {
    side = hull;
    r.status = status;
    return r;
  };
  if (max_front == 0 && max_back == 0) {
    // Flat hull in the plane: it lies behind when it faces along the normal.
    Vec3 sum(0);
    for (size_t t = 0; t < hull.indices.size(); t += 3) {
      const Vec3 a = hull.vertices[hull.indices[t]].position;
      sum += glm::cross(hull.vertices[hull.indices[t + 1]].position - a, hull.vertices[hull.indices[t + 2]].position - a);
    }
    return whole(glm::dot(sum, normal) > 0 ? r.back : r.front, SplitStatus::kMissed);
  }
  if (max_back == 0) return whole(r.front, SplitStatus::kMissed);
  if (max_front == 0) return whole(r.back, SplitStatus::kMissed);
  if (max_front < sliver) return whole(r.back, SplitStatus::kSliver);
  if (max_back < sliver) return whole(r.front, SplitStatus::kSliver);

  SideBuilder front(hull, c, r.front), back(hull, c, r.back);
  CutGraph graph(c);
  for (size_t t = 0; t + 2 < hull.indices.size(); t += 3) {
    const uint32_t tri[3] = {hull.indices[t], hull.indices[t + 1], hull.indices[t + 2]};
    int pos = 0, neg = 0;
    for (uint32_t i : tri) pos += c.side[i] > 0, neg += c.side[i] < 0;
    if (pos == 0 && neg == 0) {
      const Vec3 a = hull.vertices[tri[0]].position;
      Vec3 fn = glm::cross(hull.vertices[tri[1]].position - a, hull.vertices[tri[2]].position - a);
      (glm::dot(fn, normal) > 0 ? back : front).Whole(tri[0], tri[1], tri[2]);
      continue;
    }
    if (neg == 0 || pos == 0) {
      (neg == 0 ? front : back).Whole(tri[0], tri[1], tri[2]);
      // An edge lying in the plane bounds the cut; the front triangle reports it.
      if (neg == 0 && pos == 1)
        for (int e = 0; e < 3; ++e) {
          uint32_t i = tri[e], j = tri[(e + 1) % 3];
          if (c.side[i] == 0 && c.side[j] == 0) graph.Segment(graph.AtVertex(i), graph.AtVertex(j));
        }
      continue;
    }
    front.Clipped(tri, 1);
    back.Clipped(tri, -1);
    uint32_t ends[2], n = 0;
    for (int e = 0; e < 3 && n < 2; ++e) {
      uint32_t i = tri[e], j = tri[(e + 1) % 3];
      if (c.side[i] == 0) ends[n++] = graph.AtVertex(i);
      if (n < 2 && c.side[i] * c.side[j] < 0) ends[n++] = graph.AtCrossing(i, j);
    }
    if (n == 2) graph.Segment(ends[0], ends[1]);
  }
  r.status = SplitStatus::kCut;
  if (!fill_cut || graph.empty()) return r;

  const std::vector<std::vector<Vec3>> loops = graph.Loops(r.open_loops);
  if (loops.empty()) return r;
  const Vec3 u = glm::normalize(std::abs(normal.x) < 0.9f ? glm::cross(normal, Vec3(1, 0, 0))
                                                           : glm::cross(normal, Vec3(0, 1, 0)));
  const Vec3 v = glm::cross(normal, u);
  std::vector<std::vector<Vec2>> flat;
  for (const auto& loop : loops) {
    std::vector<Vec2> f;
    for (Vec3 p : loop) f.emplace_back(glm::dot(p, u), glm::dot(p, v));
    flat.push_back(std::move(f));
  }
  std::vector<std::array<uint32_t, 3>> tris;
  r.cap_failed = !TriangulateLoops(flat, tris);
  r.cap_loops = static_cast<int>(loops.size());
  AddCap(r.front, loops, tris, u, v, false, -normal, cap);
  AddCap(r.back, loops, tris, u, v, true, normal, cap);
  if (hull.report.open_edges == 0 && r.open_loops == 0) {
    // A closed hull must give closed pieces; a self-touching cut can leave a gap in a cap.
    for (Hull* side : {&r.front, &r.back}) {
      std::vector<Vec3> positions(side->vertices.size());
      for (size_t i = 0; i < positions.size(); ++i) positions[i] = side->vertices[i].position;
      side->report.open_edges = CountOpenEdges(positions, side->indices);
      r.cap_failed = r.cap_failed || side->report.open_edges > 0;
    }
  }
  return r;
}

}  // namespace engine::geometry
