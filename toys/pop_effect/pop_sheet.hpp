// Pop sheet: the silicone body of a pop fidget, any outline with a round hole
// for every bubble. The sheet is a soft slab whose thickness rounds off to
// nothing along the outline and around each hole, so its rim and the lips of
// the holes read as moulded silicone. Front face towards +z (the side the
// bubble domes rise on), back towards -z; uvs are the planar projection of
// the outline's bounds, so a texture of horizontal bands colours the sheet
// row by row.
//
// The face is cut from a square grid by marching squares over the signed
// distance of the shape (outline minus holes), which keeps every outline
// watertight without a polygon-with-holes triangulator.
#pragma once

#include "platform/content/outline.hpp"
#include "platform/math/math_types.hpp"
#include "platform/render/mesh_data.hpp"

#include <vector>

namespace pop_effect {

struct PopSheetDesc {
  engine::content::Outline outline;  // counter-clockwise, centred on the origin
  std::vector<engine::Vec2> holes;   // hole centres
  float hole_radius = 0.36f;
  float thickness = 0.1f;            // full thickness, reached `round` inside every edge
  float round = 0.12f;               // width of the rounded border along the outline and the holes
  float cell = 0.05f;                // grid step of the face
};

/// Signed distance from `p` to `outline` (negative inside).
float OutlineDistance(const engine::content::Outline& outline, engine::Vec2 p);

/// Bubble centres that fit inside `outline` with `clearance` to its edge: rows `row_step` apart
/// (the middle row through y = 0), centres `spacing` apart in a row on the lattice parity that fits
/// more; returned row by row from the top, each row in ascending x.
std::vector<engine::Vec2> FitBubbles(const engine::content::Outline& outline, float spacing, float row_step,
                                     float clearance);

/// Centres of rows of bubbles with the given counts, top row first, each row centred on x = 0 in
/// ascending x, rows `row_step` apart and centred on y = 0.
std::vector<engine::Vec2> RowsOfBubbles(const std::vector<int>& counts, float spacing, float row_step);

/// Builds the sheet (smooth normals, white vertex colours).
engine::MeshPtr MakePopSheet(const PopSheetDesc& desc);

}  // namespace pop_effect
