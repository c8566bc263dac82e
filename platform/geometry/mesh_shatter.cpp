// Plane lists and random shattering over SplitHull.
#include "platform/geometry/mesh_shatter.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine::geometry {

// A plane that misses leaves the hull whole in one half, so it carries on to the next plane. Three
// planes give at most 8 pieces.
std::vector<Hull> SplitByPlanes(const Hull& hull, const std::vector<Plane>& planes, bool fill_cut,
                                const CapStyle& cap) {
  std::vector<Hull> list;
  if (hull.IsEmpty()) return list;
  list.push_back(hull);
  for (const Plane& plane : planes) {
    std::vector<Hull> next;
    next.reserve(list.size() * 2);
    for (const Hull& h : list) {
      SplitResult r = SplitHull(h, plane.Point(), plane.normal, fill_cut, cap);
      if (!r.front.IsEmpty()) next.push_back(std::move(r.front));
      if (!r.back.IsEmpty()) next.push_back(std::move(r.back));
    }
    list = std::move(next);
  }
  return list;
}

std::vector<Hull> ShatterHull(const Hull& hull, int pieces, uint32_t seed, bool fill_cut, const CapStyle& cap) {
  std::vector<Hull> list;
  if (hull.IsEmpty()) return list;
  list.push_back(hull);
  std::mt19937 rng(seed);
  std::normal_distribution<float> gauss(0.0f, 1.0f);
  std::uniform_real_distribution<float> jitter(-0.25f, 0.25f);
  int misses = 0;
  while (static_cast<int>(list.size()) < pieces && misses < 8 * pieces) {
    size_t largest = 0;
    // Starting below zero lets a hull of zero volume still be chosen.
    float best = -1;
    for (size_t i = 0; i < list.size(); ++i) {
      float v = list[i].Volume();
      if (v > best) best = v, largest = i;
    }
    // Three independent normal values give a direction with no preferred axis once normalized.
    Vec3 n(gauss(rng), gauss(rng), gauss(rng));
    if (glm::dot(n, n) < 1e-8f) continue;
    n = glm::normalize(n);
    const Bounds b = list[largest].ComputeBounds();
    // The offset is at most a quarter of the half extents, which keeps the point in the middle
    // quarter of the box along each axis.
    const Vec3 at = b.center + b.extents * Vec3(jitter(rng), jitter(rng), jitter(rng));
    SplitResult r = SplitHull(list[largest], at, n, fill_cut, cap);
    if (r.status != SplitStatus::kCut) {
      // Slivers count as misses too. The budget covers the whole run, so 5 pieces allow 40 misses,
      // and each retry draws a fresh plane.
      ++misses;
      continue;
    }
    list[largest] = std::move(r.front);
    list.push_back(std::move(r.back));
  }
  return list;
}

}  // namespace engine::geometry
