// Board sheet generator. Each cell is a square patch with a round hole: the
// ring of the hole and the square's border are sampled at the same angles,
// so the patches of neighbouring cells share their border points exactly and
// the sheet has no cracks. Cells on the border of the grid get a strip of
// margin per outer side, the grid's corners a quarter disc, and every piece
// of margin a half-round rim. Triangles are wound from their vertex normals.
#include "toys/Game_63/board_mesh.hpp"

#include <algorithm>
#include <cmath>

namespace Game_63 {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr float kPi = 3.14159265358979f;

struct Builder {
  engine::MeshData& m;

  uint32_t Add(Vec3 p, Vec3 n, Color c) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.colors.push_back(c);
    m.uvs.emplace_back(0.5f + p.x * 0.1f, 0.5f + p.y * 0.1f);
    return static_cast<uint32_t>(m.positions.size() - 1);
  }
  // Winds a, b, c so that cross(b - a, c - a) follows the vertex normals.
  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 &pa = m.positions[a], &pb = m.positions[b], &pc = m.positions[c];
    Vec3 face = glm::cross(pb - pa, pc - pa);
    if (glm::dot(face, face) < 1e-14f) return;
    if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
  }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // Joins two rings (or open rows) of equal length point by point.
  void Strip(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, bool closed) {
    size_t n = a.size();
    for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
      size_t j = (i + 1) % n;
      Quad(a[i], a[j], b[j], b[i]);
    }
  }
};

Vec2 Dir(float angle) { return {std::cos(angle), std::sin(angle)}; }

// Half-round rim along a row of outer points, each with its outward direction.
void Rim(Builder& b, const std::vector<Vec2>& points, const std::vector<Vec2>& outward, float half, int steps,
         Color color) {
  std::vector<uint32_t> prev;
  for (int s = 0; s <= steps; ++s) {
    float psi = -kPi / 2 + kPi * static_cast<float>(s) / static_cast<float>(steps);
    std::vector<uint32_t> row;
    for (size_t i = 0; i < points.size(); ++i) {
      Vec3 d(outward[i], 0);
      Vec3 p = Vec3(points[i], 0) + d * (half * std::cos(psi)) + Vec3(0, 0, half * std::sin(psi));
      row.push_back(b.Add(p, d * std::cos(psi) + Vec3(0, 0, std::sin(psi)), color));
    }
    if (!prev.empty()) b.Strip(prev, row, false);
    prev = std::move(row);
  }
}

}  // namespace

Vec2 CellCenter(const BoardMeshDesc& d, int row, int column) {
  return {(static_cast<float>(d.columns - 1) * 0.5f - static_cast<float>(column)) * d.cell,
          (static_cast<float>(d.rows - 1) * 0.5f - static_cast<float>(row)) * d.cell};
}

engine::MeshPtr MakeBoardMesh(const BoardMeshDesc& d) {
  auto mesh = std::make_shared<engine::MeshData>();
  mesh->name = "popit_board";
  Builder b{*mesh};
  const int n = std::max(8, d.segments / 8 * 8);
  const float half = d.thickness * 0.5f;
  const float half_cell = d.cell * 0.5f;
  auto row_color = [&](int r) {
    if (d.row_colors.empty()) return Color{};
    return d.row_colors[static_cast<size_t>(r) % d.row_colors.size()];
  };
  auto angle = [n](int k) { return 2 * kPi * static_cast<float>(k) / static_cast<float>(n); };
  // Point of the square cell border at the angle of sample k (corners at k = n/8 + i*n/4).
  auto border = [&](Vec2 c, int k) {
    Vec2 dir = Dir(angle(k));
    return c + dir * (half_cell / std::max(std::abs(dir.x), std::abs(dir.y)));
  };

  for (int r = 0; r < d.rows; ++r) {
    for (int col = 0; col < d.columns; ++col) {
      const Vec2 c = CellCenter(d, r, col);
      const Color color = row_color(r);
      std::vector<uint32_t> lip_end[2];
      std::vector<uint32_t> outer_ring[2];
      for (int f = 0; f < 2; ++f) {
        const float sigma = f == 0 ? 1.0f : -1.0f;
        const Vec3 up(0, 0, sigma);
        std::vector<uint32_t> outer, prev;
        for (int k = 0; k < n; ++k) outer.push_back(b.Add(Vec3(border(c, k), sigma * half), up, color));
        // Flat annulus, then the lip rolling down into the hole.
        for (int s = 0; s <= d.lip_steps; ++s) {
          float phi = kPi / 2 * static_cast<float>(s) / static_cast<float>(std::max(d.lip_steps, 1));
          float rho = d.hole_radius + d.lip - d.lip * std::sin(phi);
          float z = sigma * (half - d.lip + d.lip * std::cos(phi));
          std::vector<uint32_t> ring;
          for (int k = 0; k < n; ++k) {
            Vec2 dir = Dir(angle(k));
            ring.push_back(b.Add(Vec3(c + dir * rho, z), Vec3(-dir * std::sin(phi), sigma * std::cos(phi)), color));
          }
          b.Strip(s == 0 ? outer : prev, ring, true);
          prev = std::move(ring);
        }
        lip_end[f] = std::move(prev);
        outer_ring[f] = std::move(outer);
      }
      b.Strip(lip_end[0], lip_end[1], true);  // the wall of the hole

      // Margin strips on the sides of the grid's border.
      struct Side {
        bool on;
        Vec2 out;
        int k0;  // first sample of this side, walking counter-clockwise
      };
      const Side sides[] = {
          {col == 0, {1, 0}, -n / 8},           // +x: left as seen from the front
          {r == 0, {0, 1}, n / 8},              // top
          {col == d.columns - 1, {-1, 0}, 3 * n / 8},
          {r == d.rows - 1, {0, -1}, 5 * n / 8},
      };
      for (const Side& side : sides) {
        if (!side.on) continue;
        std::vector<Vec2> pts, outs;
        std::vector<uint32_t> inner[2];
        for (int i = 0; i <= n / 4; ++i) {
          int k = ((side.k0 + i) % n + n) % n;
          pts.push_back(border(c, k) + side.out * d.margin);
          outs.push_back(side.out);
          for (int f = 0; f < 2; ++f) inner[f].push_back(outer_ring[f][static_cast<size_t>(k)]);
        }
        for (int f = 0; f < 2; ++f) {
          const float sigma = f == 0 ? 1.0f : -1.0f;
          std::vector<uint32_t> outer;
          for (const Vec2& p : pts) outer.push_back(b.Add(Vec3(p, sigma * half), Vec3(0, 0, sigma), color));
          b.Strip(inner[f], outer, false);
        }
        Rim(b, pts, outs, half, d.rim_steps, color);
      }
    }
  }

  // Rounded corners of the margin: quarter discs about the grid's corners.
  const float gx = d.columns * half_cell, gy = d.rows * half_cell;
  struct Corner {
    Vec2 at;
    float a0;
    int row;
  };
  const Corner corners[] = {
      {{gx, gy}, 0, 0}, {{-gx, gy}, kPi / 2, 0}, {{-gx, -gy}, kPi, d.rows - 1}, {{gx, -gy}, 3 * kPi / 2, d.rows - 1}};
  for (const Corner& cn : corners) {
    const Color color = row_color(cn.row);
    std::vector<Vec2> pts, outs;
    for (int i = 0; i <= d.corner_steps; ++i) {
      Vec2 dir = Dir(cn.a0 + kPi / 2 * static_cast<float>(i) / static_cast<float>(d.corner_steps));
      pts.push_back(cn.at + dir * d.margin);
      outs.push_back(dir);
    }
    for (int f = 0; f < 2; ++f) {
      const float sigma = f == 0 ? 1.0f : -1.0f;
      uint32_t hub = b.Add(Vec3(cn.at, sigma * half), Vec3(0, 0, sigma), color);
      std::vector<uint32_t> arc;
      for (const Vec2& p : pts) arc.push_back(b.Add(Vec3(p, sigma * half), Vec3(0, 0, sigma), color));
      for (size_t i = 0; i + 1 < arc.size(); ++i) b.Tri(hub, arc[i], arc[i + 1]);
    }
    Rim(b, pts, outs, half, d.rim_steps, color);
  }
  mesh->Touch();
  return mesh;
}

}  // namespace Game_63
