// The rectangles a UI quad is rasterised as, worked out on the CPU so that a software rasteriser shades as few
// pixels with as little code as it can, and the picture stays the same:
// - an unrotated quad is cut to its clip (its uvs and edge offsets follow the cut exactly, being linear in the
//   position), so no pixel outside the clip is shaded and none needs the clip test;
// - the inside of a large rounded or soft quad, where the edge code gives full cover anyway, is split off to be
//   drawn without that code; the rim around it keeps it.
// - what a later opaque piece shades over is cut away in whole pixels (CutCoveredPixels).
// Rotated quads keep their whole rect and the per-pixel clip test.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/render_frame.hpp"

#include <vector>

namespace engine {

/// One rectangle of a UI quad: offsets from the quad's centre in canvas units, before its rotation.
struct UiPiece {
  Vec2 lo{0}, hi{0};
  bool shape = false;  // needs the rounded-corner and softness code
  bool clip = false;   // needs the per-pixel clip test (rotated quads only)
};

inline constexpr int kMaxUiPieces = 5;

/// Splits quad `q`, grown by `grow` canvas units on every side (edge smoothing), into at most kMaxUiPieces
/// rectangles that together cover exactly the part of it inside its clip; `units_per_pixel` is the larger of the
/// canvas units per pixel of both axes. Returns how many were written to `out` (0: nothing of it shows).
int UiQuadPieces(const UiQuad& q, float grow, float units_per_pixel, UiPiece (&out)[kMaxUiPieces]);

/// The whole pixels (x0, y0, x1, y1, on pixel edges) that an opaque piece of an unrotated quad centred at `centre`
/// certainly shades: those lying wholly inside it, `to_pixels` being the pixels per canvas unit of both axes.
Vec4 PiecePixelsHeld(Vec2 centre, const UiPiece& piece, Vec2 to_pixels);

/// Takes away from `pieces` (of an unrotated quad centred at `centre`) the whole pixels that `covers` (as from
/// PiecePixelsHeld, of opaque pieces drawn later) hold. Cut edges lie on pixel edges, half a pixel from any
/// pixel's centre, so every pixel left is drawn as before and none twice; a piece is split into at most four
/// around each cover. Stops cutting a quad once it has kMaxCutPieces pieces. Returns whether anything was cut.
inline constexpr size_t kMaxCutPieces = 24;
bool CutCoveredPixels(Vec2 centre, Vec2 to_pixels, const std::vector<Vec4>& covers, std::vector<UiPiece>& pieces);

}  // namespace engine
