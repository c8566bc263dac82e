// Outline generators and the ear-clipping triangulator used for extrusion caps.
#include "platform/content/outline.hpp"

#include <algorithm>
#include <cmath>

namespace engine::content {
namespace {

// Builds point lists for 2D shapes and cuts them into triangles. The generators walk their shapes
// counter-clockwise with AppendArc or plain cos/sin loops, and the heart and RoundOutlineCorners
// pass their points through Fillet. TriangulateOutline accepts either winding, because it reverses
// its own index list and leaves the caller's points alone. Nothing is kept between calls, so the
// functions can run in any order.
constexpr float kPi = 3.14159265358979f;

float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Appends an arc around `c` from angle a0 to a1 (radians), excluding the start point.
void AppendArc(Outline& out, Vec2 c, float r, float a0, float a1, int steps) {
  // Starting at 1 leaves out the point at a0, which the caller has to push itself; the point at a1
  // is included.
  for (int i = 1; i <= steps; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back(c + r * Vec2(std::cos(a), std::sin(a)));
  }
}

// Fillets every corner turning by more than `min_turn` radians.
Outline Fillet(const Outline& in, float radius, int segments, float min_turn) {
  const size_t n = in.size();
  // With fewer than three points there is no corner to round, so the input is returned unchanged.
  if (n < 3 || radius <= 0.0f) return in;
  segments = std::max(segments, 1);
  Outline out;
  out.reserve(n * static_cast<size_t>(segments + 1));
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = in[i], a = in[(i + n - 1) % n], b = in[(i + 1) % n];
    float la = glm::length(a - p), lb = glm::length(b - p);
    // A neighbour on the same spot gives no edge direction, and dividing by its length would break
    // the maths below, so the point is kept as it is.
    if (la < 1e-7f || lb < 1e-7f) {
      out.push_back(p);
      continue;
    }
    Vec2 u = (a - p) / la, v = (b - p) / lb;
    // The clamp absorbs rounding that could push the dot product just past 1, where acos returns
    // NaN. The angle is unsigned, so convex and reflex corners are treated alike.
    float interior = std::acos(std::clamp(glm::dot(u, v), -1.0f, 1.0f));  // 0..pi
    float turn = kPi - interior;
    // The floor of 1e-3 applies even when min_turn is 0: on a nearly straight corner u + v is
    // close to zero and cannot be normalized reliably.
    if (turn < std::max(min_turn, 1e-3f)) {
      out.push_back(p);
      continue;
    }
    float half = interior * 0.5f;
    // Distance from the corner to where the arc touches both edges. A square corner with radius
    // 0.1 has half = 45 degrees, so t = 0.1 and the centre lies 0.141 from the corner.
    float t = radius / std::tan(half);
    float t_max = 0.5f * std::min(la, lb);
    // Using at most half of the shorter edge keeps two arcs on one edge from crossing. The radius
    // is then recomputed from t so the arc stays tangent: radius 1 on a unit square becomes 0.5.
    if (t > t_max) t = t_max;
    float r = t * std::tan(half);
    Vec2 t1 = p + u * t, t2 = p + v * t;
    Vec2 c = p + glm::normalize(u + v) * (r / std::sin(half));
    float a0 = std::atan2(t1.y - c.y, t1.x - c.x);
    float a1 = std::atan2(t2.y - c.y, t2.x - c.x);
    // Wrapping the difference into -pi..pi picks the short way round. From 170 to -170 degrees the
    // raw -340 becomes +20; reflex corners come out negative and run clockwise.
    float d = a1 - a0;
    while (d > kPi) d -= 2 * kPi;
    while (d < -kPi) d += 2 * kPi;
    out.push_back(t1);
    AppendArc(out, c, r, a0, a0 + d, segments);
  }
  return out;
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Expects a, b, c counter-clockwise. A point exactly on an edge counts as inside, so it stops an
  // ear from being clipped.
  float d1 = Cross2(b - a, p - a), d2 = Cross2(c - b, p - b), d3 = Cross2(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

}  // namespace

Outline RoundedRectOutline(Vec2 size, float radius, int corner_segments) {
  Vec2 h = size * 0.5f;
  float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
  corner_segments = std::max(corner_segments, 1);
  Outline out;
  if (r <= 1e-6f) return {{h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}, {-h.x, -h.y}};
  // Corner centres run counter-clockwise from the top right, so arc k covers the quarter turn
  // starting at k * 90 degrees.
  const Vec2 centers[4] = {{h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}, {h.x - r, -h.y + r}};
  for (int k = 0; k < 4; ++k) {
    float a0 = static_cast<float>(k) * kPi * 0.5f;
    Vec2 start = centers[k] + r * Vec2(std::cos(a0), std::sin(a0));
    // Skip the start point when it coincides with the previous arc's end (no flat side).
    if (out.empty() || glm::length(out.back() - start) > 1e-6f) out.push_back(start);
    AppendArc(out, centers[k], r, a0, a0 + kPi * 0.5f, corner_segments);
  }
  // Once the right side has no flat part, the last arc ends on the first point. With 6 steps a
  // plain rectangle gives 28 points, a pill lying on its side 26 and a full circle 24.
  if (out.size() > 1 && glm::length(out.back() - out.front()) < 1e-6f) out.pop_back();
  return out;
}

Outline CircleOutline(float radius, int segments) {
  segments = std::max(segments, 3);
  Outline out;
  out.reserve(segments);
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back(radius * Vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

Outline HeartOutline(float width, int segments) {
  // Two lobes (circles) joined by tangent lines to the bottom point; a small
  // circle tangent to both lobes rounds the dip, and the point is filleted.
  segments = std::max(segments, 16);
  // Each lobe reaches x = a + r, half the width. For width 1, r = 0.27 and a = 0.23, so the lobes
  // overlap, and the height before rounding is 0.27 + 0.73 = 1.
  const float r = 0.27f * width, a = 0.5f * width - r;
  const float bottom = -(width - r);  // lobe centres at y = 0, top at y = r
  const float dip_r = 0.05f * width;
  const Vec2 c(a, 0.0f), tip(0.0f, bottom);
  Vec2 v = tip - c;
  // Angle at the lobe centre between the line to the tip and the radius to the tangent point,
  // where radius and tangent meet at a right angle.
  float off = std::acos(std::clamp(r / glm::length(v), -1.0f, 1.0f));
  float t_angle = std::atan2(v.y, v.x) + off;  // tangent point on the outer (right) side
  // The dip circle touches the lobes from outside, so its centre is r + dip_r from theirs. For
  // width 1 that is sqrt(0.32^2 - 0.23^2), about 0.22 above them.
  Vec2 dip_c(0.0f, std::sqrt((r + dip_r) * (r + dip_r) - a * a));
  float join = std::atan2(dip_c.y - c.y, dip_c.x - c.x);  // lobe meets the dip circle
  float sweep = join - t_angle;
  while (sweep < 0) sweep += 2 * kPi;
  // Leaves room for the 8 other points: the tip, 5 from the dip and one arc start per lobe. With
  // 72 segments this is 32 steps, and 1 + 33 + 5 + 33 = 72 points before the fillet.
  int arc_steps = std::max((segments - 8) / 2, 4);
  Outline right;
  right.push_back(c + r * Vec2(std::cos(t_angle), std::sin(t_angle)));
  AppendArc(right, c, r, t_angle, t_angle + sweep, arc_steps);
  Outline out;
  out.push_back(tip);
  out.insert(out.end(), right.begin(), right.end());
  // Dip: clockwise around its circle from the right lobe to the left one.
  float d0 = std::atan2(right.back().y - dip_c.y, right.back().x - dip_c.x);
  // Mirror image of d0 across the y axis. Since d0 is below the horizontal, about -44 degrees, d1
  // is about -136 and the arc runs clockwise through the dip.
  float d1 = -kPi - d0;
  AppendArc(out, dip_c, dip_r, d0, d1, 6);
  out.pop_back();  // the left lobe's mirror point follows
  // Walking the right lobe backwards while negating x keeps the whole outline counter-clockwise.
  for (int i = static_cast<int>(right.size()) - 1; i >= 0; --i) out.push_back({-right[i].x, right[i].y});
  // At the default segment count the arcs turn less than 0.5 radians per point, so just the tip,
  // turning by about 104 degrees, is rounded.
  out = Fillet(out, 0.08f * width, 5, 0.5f);
  // Centre the bounding box on the origin.
  float lo = out[0].y, hi = out[0].y;
  for (const auto& p : out) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
  for (auto& p : out) p.y -= 0.5f * (lo + hi);
  return out;
}

Outline StarOutline(int points, float outer_radius, float inner_radius) {
  points = std::max(points, 2);
  Outline out;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate in half steps: five points give 36 degrees per corner, starting
    // straight up.
    float a = kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
    float rad = (i % 2 == 0) ? outer_radius : inner_radius;
    out.push_back(rad * Vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

Outline PolygonOutline(int sides, float radius) {
  sides = std::max(sides, 3);
  Outline out;
  for (int i = 0; i < sides; ++i) {
    float a = kPi * 0.5f + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    out.push_back(radius * Vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

Outline RoundOutlineCorners(const Outline& outline, float radius, int segments) {
  return Fillet(outline, radius, segments, 0.0f);
}

float OutlineSignedArea(const Outline& outline) {
  float area = 0;
  // Shoelace sum; an empty outline skips the loop, so the modulo by zero is not reached. A unit
  // square sums to 2 and gives 1.
  for (size_t i = 0, n = outline.size(); i < n; ++i) area += Cross2(outline[i], outline[(i + 1) % n]);
  return area * 0.5f;
}

void MakeCounterClockwise(Outline& outline) {
  // Reversing moves the first point to the end, so indices made earlier no longer match.
  if (OutlineSignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
}

std::vector<uint32_t> TriangulateOutline(const Outline& outline) {
  std::vector<uint32_t> tris;
  const size_t n = outline.size();
  if (n < 3) return tris;
  std::vector<uint32_t> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = static_cast<uint32_t>(i);
  // Reversing the indices instead of the points lets the ear test assume counter-clockwise order
  // while the triples still refer to the caller's outline.
  if (OutlineSignedArea(outline) < 0) std::reverse(idx.begin(), idx.end());
  size_t guard = 0;
  while (idx.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    const size_t m = idx.size();
    for (size_t i = 0; i < m; ++i) {
      uint32_t ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
      float cr = Cross2(b - a, c - b);
      if (cr <= 1e-12f) {
        // Reflex or collinear: drop collinear points outright, keep reflex ones.
        if (std::fabs(cr) <= 1e-12f && glm::dot(b - a, c - b) >= 0) {
          idx.erase(idx.begin() + static_cast<long>(i));
          clipped = true;
          break;
        }
        continue;
      }
      bool inside = false;
      for (size_t k = 0; k < m && !inside; ++k) {
        uint32_t ik = idx[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        Vec2 p = outline[ik];
        // Another vertex at the same coordinates as a corner would count as inside and block a
        // valid ear.
        if (p == a || p == b || p == c) continue;
        inside = PointInTriangle(p, a, b, c);
      }
      if (inside) continue;
      tris.insert(tris.end(), {ia, ib, ic});
      // The positions and m are stale after an erase, so the scan stops and starts again on the
      // shorter list.
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon; give up on the rest
  }
  // A run that gave up still has more than three indices, so it returns just the triangles found
  // so far.
  if (idx.size() == 3) {
    Vec2 a = outline[idx[0]], b = outline[idx[1]], c = outline[idx[2]];
    if (Cross2(b - a, c - a) > 1e-12f) tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
  }
  return tris;
}

}  // namespace engine::content
