// Pop sheet. The field is max(outline distance, max over holes of
// (radius - distance to the centre)): negative inside the silicone. Grid
// points inside are face vertices (one on each side); crossings on grid
// edges are rim vertices shared by both sides (zero thickness there), so the
// two faces close into one smooth rounded rim.
#include "toys/pop_effect/pop_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pop_effect {

using engine::Vec2;
using engine::Vec3;
using engine::content::Outline;

// Signed distance to a closed polygon, negative inside. The size comes from the nearest edge and
// the sign from counting the edges a ray towards +x crosses, so the winding of the outline does
// not matter. An empty outline returns the largest float.
float OutlineDistance(const Outline& outline, Vec2 p) {
  float best = std::numeric_limits<float>::max();
  bool inside = false;
  const size_t n = outline.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 a = outline[j], b = outline[i];
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment rather than on its endless line; a
    // zero-length edge counts as its single point.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, glm::length(p - (a + ab * t)));
    // Comparing both ends with the same strict test counts a corner shared by two edges once, and
    // skips level edges, so b.y - a.y is never zero in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) inside = !inside;
  }
  return inside ? -best : best;
}

std::vector<Vec2> FitBubbles(const Outline& outline, float spacing, float row_step, float clearance) {
  float top = -1e9f, bottom = 1e9f, left = 1e9f, right = -1e9f;
  for (Vec2 p : outline) {
    top = std::max(top, p.y), bottom = std::min(bottom, p.y);
    left = std::min(left, p.x), right = std::max(right, p.x);
  }
  const int kmax = static_cast<int>(std::ceil((right - left) / spacing)) + 1;
  std::vector<Vec2> out;
  // Rows are laid both ways from y = 0, so the larger reach sets the count; rows beyond the
  // outline simply stay empty.
  const int rmax = static_cast<int>(std::ceil(std::max(top, -bottom) / row_step));
  for (int r = rmax; r >= -rmax; --r) {
    const float y = r * row_step;
    std::vector<Vec2> best;
    // Each row is tried with a bubble at x = 0 and then shifted by half a spacing. The fuller one
    // is kept, and a tie keeps the unshifted row.
    for (float x0 : {0.0f, spacing * 0.5f}) {
      std::vector<Vec2> row;
      for (int k = -kmax; k <= kmax; ++k) {
        Vec2 p(x0 + k * spacing, y);
        if (OutlineDistance(outline, p) <= -clearance) row.push_back(p);
      }
      if (row.size() > best.size()) best = std::move(row);
    }
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

std::vector<Vec2> RowsOfBubbles(const std::vector<int>& counts, float spacing, float row_step) {
  std::vector<Vec2> out;
  // Centres the rows on y = 0: counts {2, 3} with both steps 1 give x = -0.5, 0.5 at y = 0.5, then
  // x = -1, 0, 1 at y = -0.5. The cast comes before the subtraction so that an empty list cannot
  // wrap around.
  const float y0 = (static_cast<float>(counts.size()) - 1) * 0.5f * row_step;
  for (size_t r = 0; r < counts.size(); ++r)
    for (int k = 0; k < counts[r]; ++k)
      out.emplace_back((k - (counts[r] - 1) * 0.5f) * spacing, y0 - static_cast<float>(r) * row_step);
  return out;
}

engine::MeshPtr MakePopSheet(const PopSheetDesc& desc) {
  auto mesh = std::make_shared<engine::MeshData>();
  mesh->name = "pop_sheet";
  if (desc.outline.size() < 3 || desc.cell <= 0) return mesh;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec2 p : desc.outline) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  const float s = desc.cell;
  // A margin of one cell puts the border grid points outside the outline, so the rim closes within
  // the grid.
  x0 -= s, y0 -= s, x1 += s, y1 += s;
  const int nx = static_cast<int>(std::ceil((x1 - x0) / s)), ny = static_cast<int>(std::ceil((y1 - y0) / s));
  const int px = nx + 1;
  auto at = [&](int i, int j) { return Vec2(x0 + i * s, y0 + j * s); };
  auto field = [&](Vec2 p) {
    float f = OutlineDistance(desc.outline, p);
    for (Vec2 h : desc.holes) f = std::max(f, desc.hole_radius - glm::length(p - h));
    return f;
  };
  std::vector<float> f(static_cast<size_t>(px) * (ny + 1));
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) f[j * px + i] = field(at(i, j));

  const float half = desc.thickness * 0.5f;
  // Kept above zero because corner divides by it.
  const float round = std::max(desc.round, 1e-4f);
  const Vec2 uv0(x0, y0), uv_size(x1 - x0, y1 - y0);
  // Per grid point: front vertex (back = front + 1); per grid edge: the rim vertex.
  std::vector<int> point_vertex(f.size(), -1), hedge(f.size(), -1), vedge(f.size(), -1);
  auto add = [&](Vec2 p, float z) {
    mesh->positions.emplace_back(p.x, p.y, z);
    mesh->uvs.push_back((p - uv0) / uv_size);
    return static_cast<int>(mesh->positions.size()) - 1;
  };
  auto corner = [&](int i, int j) {
    const int k = j * px + i;
    if (point_vertex[k] < 0) {
      // Depth into the silicone sets a rounded profile: with round = 4 and f = -2, d is 0.5 and z
      // is about 0.87 * half. From a depth of round inwards the sheet has its full thickness.
      const float d = std::min(-f[k] / round, 1.0f);
      const float z = half * std::sqrt(std::max(0.0f, 1.0f - (1.0f - d) * (1.0f - d)));
      point_vertex[k] = add(at(i, j), z);
      // The back vertex must directly follow the front one, since the index code reaches it by
      // adding 1.
      add(at(i, j), -z);
    }
    return point_vertex[k];
  };
  auto crossing = [&](int i, int j, bool horizontal) {
    const int k = j * px + i;
    int& slot = horizontal ? hedge[k] : vedge[k];
    // Made once per grid edge, so the neighbouring cell reuses the same vertex and no seam opens
    // between them.
    if (slot < 0) {
      const int k2 = horizontal ? k + 1 : k + px;
      const float a = f[k], b = f[k2];
      // Finds where the field reaches zero along the edge: a = -1 and b = 3 give t = 0.25. Callers
      // pass only edges with one end inside, so a - b is not zero.
      const float t = std::clamp(a / (a - b), 0.0f, 1.0f);
      slot = add(glm::mix(at(i, j), horizontal ? at(i + 1, j) : at(i, j + 1), t), 0.0f);
    }
    return slot;
  };
  std::vector<std::pair<int, bool>> poly;  // vertex, is a face vertex (has a back twin)
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      // Corners counter-clockwise; each edge after its first corner.
      const int ci[4] = {i, i + 1, i + 1, i}, cj[4] = {j, j, j + 1, j + 1};
      poly.clear();
      for (int c = 0; c < 4; ++c) {
        const int n = (c + 1) % 4;
        const bool in_a = f[cj[c] * px + ci[c]] < 0, in_b = f[cj[n] * px + ci[n]] < 0;
        if (in_a) poly.emplace_back(corner(ci[c], cj[c]), true);
        if (in_a != in_b) {
          // Edge c: 0 bottom, 1 right, 2 top, 3 left.
          int ei = c == 1 ? i + 1 : i, ej = c == 2 ? j + 1 : j;
          poly.emplace_back(crossing(ei, ej, c % 2 == 0), false);
        }
      }
      // Fans out from the first vertex: one inside corner gives 3 vertices and one triangle per
      // side, four give two. Two opposite inside corners give 6 vertices, joined as one piece. An
      // empty cell adds nothing.
      for (size_t t = 1; t + 1 < poly.size(); ++t) {
        const auto& a = poly[0];
        const auto& b = poly[t];
        const auto& c = poly[t + 1];
        mesh->indices.insert(mesh->indices.end(), {uint32_t(a.first), uint32_t(b.first), uint32_t(c.first)});
        // The back swaps b and c so that it faces the other way. The flag adds 1 for face vertices
        // to reach their back twins and 0 for rim vertices, which both sides share.
        mesh->indices.insert(mesh->indices.end(), {uint32_t(a.first + a.second), uint32_t(c.first + c.second),
                                                   uint32_t(b.first + b.second)});
      }
    }
  }
  mesh->colors.assign(mesh->positions.size(), engine::Color(1, 1, 1, 1));
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace pop_effect
