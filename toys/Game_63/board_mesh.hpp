// The pop-it board's silicone sheet: a slab with one round hole per bubble,
// soft lips around the holes, a margin round the grid with rounded corners
// and a rounded rim. Front face at z = +thickness / 2, back at -thickness / 2;
// each row of cells (and the margin beside it) has its own colour, with sharp
// borders between rows as on a rainbow board. The bubbles themselves are
// domes placed in the holes, base on the plane z = 0.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/mesh_data.hpp"

#include <vector>

namespace Game_63 {

struct BoardMeshDesc {
  int columns = 6;
  int rows = 6;
  float cell = 0.92f;         // distance between bubble centres
  float hole_radius = 0.36f;  // radius of each hole (= the bubble's base radius)
  float lip = 0.05f;          // radius of the rounded lip around a hole
  float thickness = 0.2f;
  float margin = 0.32f;       // flat border beyond the outer cells, also the corner radius
  int segments = 32;          // around each hole; a multiple of 8 so cell corners are sampled
  int lip_steps = 3;
  int corner_steps = 8;
  int rim_steps = 8;
  std::vector<engine::Color> row_colors;  // top row first; cycles when shorter than `rows`
};

/// Centre of the cell in `row` (0 = top) and `column` (0 = left as seen from the front, i.e. from +z).
engine::Vec2 CellCenter(const BoardMeshDesc& desc, int row, int column);
/// Builds the sheet (vertex colours per row, analytic normals).
engine::MeshPtr MakeBoardMesh(const BoardMeshDesc& desc);

}  // namespace Game_63
