// UI quad pieces; see the header. The edge code's cover is clamp(0.5 - d / w, 0, 1) with d the signed distance
// to the rounded rect and w = fwidth(d) + softness; d changes by at most one unit per canvas unit, so w is at
// most 2 pixels plus the softness, and where d <= -w / 2 the cover is exactly 1.
#include "platform/render/ui_quad_pieces.hpp"

#include <algorithm>

namespace engine {

namespace {

// Inside pieces smaller than this many square canvas units are not worth the extra quads.
constexpr float kMinInsideArea = 64.0f * 64.0f;

bool Empty(Vec2 lo, Vec2 hi) { return !(lo.x < hi.x && lo.y < hi.y); }

}  // namespace

int UiQuadPieces(const UiQuad& q, float grow, float units_per_pixel, UiPiece (&out)[kMaxUiPieces]) {
  const Vec2 half(q.rect.width * 0.5f, q.rect.height * 0.5f);
  if (!(half.x > 0 && half.y > 0)) return 0;
  const Vec2 centre(q.rect.x + half.x, q.rect.y + half.y);
  const bool shape = q.corner_radius > 0 || q.softness > 0 || q.fill != UiFill::None;
  const bool clipped = q.clip.width > 0 && q.clip.height > 0;
  const bool rotated = q.rotation_degrees != 0;
  Vec2 lo = -(half + Vec2(grow)), hi = half + Vec2(grow);
  if (clipped && rotated) {
    out[0] = {lo, hi, shape, true};
    return 1;
  }
  if (clipped) {
    lo = glm::max(lo, Vec2(q.clip.x, q.clip.y) - centre);
    hi = glm::min(hi, Vec2(q.clip.x + q.clip.width, q.clip.y + q.clip.height) - centre);
    if (Empty(lo, hi)) return 0;
  }
  // Rotated pieces would meet at T-junctions off the pixel grid, where a pixel can be drawn twice or not at all.
  if (!shape || q.fill != UiFill::None || rotated) {
    out[0] = {lo, hi, shape, false};
    return 1;
  }
  // The inside, where the edge code gives full cover: a margin of the corner radius, and of half the softness
  // plus two pixels, from the rect's edges.
  const float r = std::min(q.corner_radius, std::min(half.x, half.y));
  const float margin = std::max(r, 0.5f * q.softness + 2.0f * units_per_pixel);
  const Vec2 in_lo = glm::max(lo, -half + Vec2(margin)), in_hi = glm::min(hi, half - Vec2(margin));
  if (Empty(in_lo, in_hi) || (in_hi.x - in_lo.x) * (in_hi.y - in_lo.y) < kMinInsideArea) {
    out[0] = {lo, hi, true, false};
    return 1;
  }
  int n = 0;
  out[n++] = {in_lo, in_hi, false, false};
  const UiPiece rim[4] = {{lo, {hi.x, in_lo.y}, true, false},
                          {{lo.x, in_hi.y}, hi, true, false},
                          {{lo.x, in_lo.y}, {in_lo.x, in_hi.y}, true, false},
                          {{in_hi.x, in_lo.y}, {hi.x, in_hi.y}, true, false}};
  for (const UiPiece& p : rim)
    if (!Empty(p.lo, p.hi)) out[n++] = p;
  return n;
}

Vec4 PiecePixelsHeld(Vec2 centre, const UiPiece& piece, Vec2 to_pixels) {
  const Vec2 lo = glm::ceil((centre + piece.lo) * to_pixels), hi = glm::floor((centre + piece.hi) * to_pixels);
  return Vec4(lo, hi);
}

bool CutCoveredPixels(Vec2 centre, Vec2 to_pixels, const std::vector<Vec4>& covers, std::vector<UiPiece>& pieces) {
  bool cut = false;
  for (const Vec4& c : covers) {
    if (pieces.size() >= kMaxCutPieces) break;
    // The cover in the quad's local units; its edges are whole pixels.
    const Vec2 lo = Vec2(c.x, c.y) / to_pixels - centre, hi = Vec2(c.z, c.w) / to_pixels - centre;
    for (size_t i = pieces.size(); i-- > 0;) {
      const UiPiece p = pieces[i];
      const Vec2 in_lo = glm::max(p.lo, lo), in_hi = glm::min(p.hi, hi);
      if (Empty(in_lo, in_hi)) continue;
      pieces.erase(pieces.begin() + std::ptrdiff_t(i));
      cut = true;
      // Below and above the cover across the piece's width, then left and right of it between them.
      const UiPiece around[4] = {{p.lo, {p.hi.x, in_lo.y}, p.shape, p.clip},
                                 {{p.lo.x, in_hi.y}, p.hi, p.shape, p.clip},
                                 {{p.lo.x, in_lo.y}, {in_lo.x, in_hi.y}, p.shape, p.clip},
                                 {{in_hi.x, in_lo.y}, {p.hi.x, in_hi.y}, p.shape, p.clip}};
      for (const UiPiece& a : around)
        if (!Empty(a.lo, a.hi)) pieces.push_back(a);
    }
  }
  return cut;
}

}  // namespace engine
