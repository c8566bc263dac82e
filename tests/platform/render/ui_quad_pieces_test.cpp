// UI quad pieces: together they cover exactly the part of the grown quad inside its clip, without overlap; the
// inside split off a rounded quad keeps the margin where the edge code gives full cover; rotated quads keep their
// whole rect and the per-pixel clip.
#include "platform/render/ui_quad_pieces.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

float Area(Vec2 lo, Vec2 hi) { return std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y); }

TEST(UiQuadPiecesTest, PiecesTileTheVisiblePartOfTheQuad) {
  struct Case {
    const char* name;
    Rect rect, clip;
    float radius, softness, rotation;
    UiFill fill;
    int pieces;
    bool per_pixel_clip;
  };
  const Case cases[] = {
      {"plain", {10, 10, 100, 50}, {}, 0, 0, 0, UiFill::None, 1, false},
      {"plain, partly outside its clip", {10, 10, 100, 50}, {0, 30, 60, 100}, 0, 0, 0, UiFill::None, 1, false},
      {"plain, clip holds it", {10, 10, 100, 50}, {0, 0, 200, 200}, 0, 0, 0, UiFill::None, 1, false},
      {"wholly outside its clip", {10, 10, 100, 50}, {200, 0, 50, 50}, 0, 0, 0, UiFill::None, 0, false},
      {"touching its clip's edge", {10, 10, 100, 50}, {110, 0, 50, 100}, 0, 0, 0, UiFill::None, 0, false},
      {"small rounded", {10, 10, 60, 60}, {}, 20, 0, 0, UiFill::None, 1, false},
      {"large rounded", {10, 10, 400, 300}, {}, 40, 0, 0, UiFill::None, 5, false},
      {"large soft circle", {0, 0, 400, 400}, {}, 200, 100, 0, UiFill::None, 1, false},
      {"large soft panel", {0, 0, 600, 300}, {}, 30, 40, 0, UiFill::None, 5, false},
      {"large rounded, cut through its inside", {10, 10, 400, 300}, {0, 0, 200, 1000}, 40, 0, 0, UiFill::None, 4,
       false},
      {"large rounded, only its inside shows", {10, 10, 400, 300}, {100, 100, 50, 50}, 40, 0, 0, UiFill::None, 1,
       false},
      {"fill, partly outside its clip", {10, 10, 400, 300}, {0, 0, 200, 1000}, 0, 0, 0, UiFill::Radial360, 1, false},
      {"rotated, unclipped", {10, 10, 400, 300}, {}, 40, 0, 30, UiFill::None, 1, false},
      {"rotated, clipped", {10, 10, 100, 50}, {0, 30, 60, 100}, 0, 0, 30, UiFill::None, 1, true},
      {"rotated rounded, clipped", {10, 10, 400, 300}, {0, 0, 200, 200}, 40, 0, 30, UiFill::None, 1, true},
  };
  const float units_per_pixel = 1.25f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiQuad q;
    q.rect = c.rect;
    q.clip = c.clip;
    q.corner_radius = c.radius;
    q.softness = c.softness;
    q.rotation_degrees = c.rotation;
    q.fill = c.fill;
    const float grow = c.radius > 0 || c.softness > 0 ? c.softness * 0.5f + 1.0f : 0.0f;
    UiPiece pieces[kMaxUiPieces];
    const int n = UiQuadPieces(q, grow, units_per_pixel, pieces);
    ASSERT_EQ(n, c.pieces);
    if (n == 0) continue;

    const Vec2 half(c.rect.width * 0.5f, c.rect.height * 0.5f), centre(c.rect.x + half.x, c.rect.y + half.y);
    Vec2 lo = -half - Vec2(grow), hi = half + Vec2(grow);
    if (c.clip.width > 0 && c.rotation == 0) {
      lo = glm::max(lo, Vec2(c.clip.x, c.clip.y) - centre);
      hi = glm::min(hi, Vec2(c.clip.x + c.clip.width, c.clip.y + c.clip.height) - centre);
    }
    const bool needs_shape = c.radius > 0 || c.softness > 0 || c.fill != UiFill::None;
    float sum = 0;
    for (int i = 0; i < n; ++i) {
      const UiPiece& p = pieces[i];
      EXPECT_GT(Area(p.lo, p.hi), 0.0f) << i;
      EXPECT_TRUE(p.lo.x >= lo.x && p.lo.y >= lo.y && p.hi.x <= hi.x && p.hi.y <= hi.y) << i;
      EXPECT_EQ(p.clip, c.per_pixel_clip) << i;
      sum += Area(p.lo, p.hi);
      for (int j = 0; j < i; ++j) EXPECT_EQ(Area(glm::max(p.lo, pieces[j].lo), glm::min(p.hi, pieces[j].hi)), 0.0f);
      if (!p.shape && needs_shape) {
        // Full cover needs the corner radius and half the softness plus two pixels inside every edge.
        const float margin = std::max(c.radius, c.softness * 0.5f + 2 * units_per_pixel);
        EXPECT_TRUE(p.lo.x >= -half.x + margin && p.lo.y >= -half.y + margin && p.hi.x <= half.x - margin &&
                    p.hi.y <= half.y - margin)
            << i;
      }
      if (c.fill != UiFill::None || !needs_shape) {
        EXPECT_EQ(p.shape, needs_shape) << i;
      }
    }
    EXPECT_NEAR(sum, Area(lo, hi), 1e-2f);
    EXPECT_EQ(std::any_of(pieces, pieces + n, [](const UiPiece& p) { return p.shape; }), needs_shape);
  }
}

TEST(UiQuadPiecesTest, CoveredPixelsAreCutOutOnPixelEdges) {
  // A quad centred at (50.3, 40.7) on a canvas of 0.8 pixels per unit, with a plain piece and a rim piece beside it.
  const Vec2 centre(50.3f, 40.7f), to_pixels(0.8f);
  const std::vector<UiPiece> start = {{{-30.1f, -20.2f}, {10.4f, 20.6f}, false, false},
                                      {{10.4f, -20.2f}, {30.9f, 20.6f}, true, false}};
  struct Case {
    const char* name;
    std::vector<Vec4> covers;  // pixels
  };
  const Case cases[] = {
      {"none", {}},
      {"outside", {{100, 100, 120, 120}}},
      {"inside the plain piece", {{20, 20, 30, 40}}},
      {"across both pieces", {{25, 25, 60, 35}}},
      {"over every piece", {{0, 0, 200, 200}}},
      {"two, overlapping", {{20, 20, 30, 40}, {25, 15, 45, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<UiPiece> pieces = start;
    const bool cut = CutCoveredPixels(centre, to_pixels, c.covers, pieces);
    // Sample pixel centres: each one the quad drew is drawn by exactly one piece unless a cover holds it, and then
    // by none; the pieces keep the kind of piece they came from.
    bool any_held = false;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        const Vec2 local = (Vec2(x + 0.5f, y + 0.5f)) / to_pixels - centre;
        auto in = [&](const UiPiece& p) {
          return local.x > p.lo.x && local.x < p.hi.x && local.y > p.lo.y && local.y < p.hi.y;
        };
        const auto was = std::find_if(start.begin(), start.end(), in);
        const bool held = std::any_of(c.covers.begin(), c.covers.end(), [&](const Vec4& r) {
          return x >= r.x && x + 1 <= r.z && y >= r.y && y + 1 <= r.w;
        });
        any_held |= held && was != start.end();
        const int now = int(std::count_if(pieces.begin(), pieces.end(), in));
        ASSERT_EQ(now, was == start.end() || held ? 0 : 1) << x << ", " << y;
        if (now) {
          EXPECT_EQ(std::find_if(pieces.begin(), pieces.end(), in)->shape, was->shape);
        }
      }
    EXPECT_EQ(cut, any_held);
  }
}

}  // namespace
}  // namespace engine
