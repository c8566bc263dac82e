// Breaking a hull into pieces: by a given list of planes, or by random planes
// until a number of pieces exists. Pure functions of their inputs (random
// planes come from the given seed), safe on any thread.
#pragma once

#include "platform/geometry/plane_split.hpp"

#include <cstdint>
#include <vector>

namespace engine::geometry {

/// Cuts `hull` by each plane in turn; every piece of the previous pass is cut by every
/// later plane. Pieces are listed front half before back half; empty halves are left out.
std::vector<Hull> SplitByPlanes(const Hull& hull, const std::vector<Plane>& planes, bool fill_cut = true,
                                const CapStyle& cap = {});

/// Breaks `hull` into up to `pieces` pieces: each cut splits the largest piece so far by a
/// random plane through a point near its centre. Stops early when cuts keep missing
/// (tiny or flat hulls). Fewer than one piece asked gives the hull whole.
std::vector<Hull> ShatterHull(const Hull& hull, int pieces, uint32_t seed, bool fill_cut = true,
                              const CapStyle& cap = {});

}  // namespace engine::geometry
