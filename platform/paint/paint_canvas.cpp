// PaintCanvas: capsule strokes row by row. For each row the x span of the
// capsule is bounded from the part of the segment within a radius of the row,
// then each pixel's distance to the segment gives its brush weight. Blending
// moves each channel towards the brush value by the weight and at least one
// step while the weight is noticeable, so repeated strokes always reach it
// exactly (the count of differing pixels can fall to zero).
#include "platform/paint/paint_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace engine::paint {

namespace {

// False when either image is null or a buffer holds fewer than width * height * 4 bytes, so an
// accepted image can be indexed with the canvas's own offsets and no bounds checks.
bool SameSize(const TexturePtr& a, const TexturePtr& b) {
  return a && b && a->width == b->width && a->height == b->height &&
         a->rgba.size() >= size_t(a->width) * a->height * 4 && b->rgba.size() >= size_t(b->width) * b->height * 4;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

PaintCanvas::PaintCanvas(TexturePtr texture) : texture_(std::move(texture)) {
  // Short buffers are padded with 255 and keep their existing bytes; the loops below index width *
  // height * 4 bytes unchecked.
  if (texture_ && texture_->rgba.size() < size_t(texture_->width) * texture_->height * 4)
    texture_->rgba.resize(size_t(texture_->width) * texture_->height * 4, 255);
}

void PaintCanvas::SetStart(TexturePtr start, Color tint) {
  start_ = SameSize(start, texture_) ? std::move(start) : nullptr;
  tint_ = tint;
}

void PaintCanvas::SetSource(TexturePtr source) { source_ = SameSize(source, texture_) ? std::move(source) : nullptr; }

void PaintCanvas::TrackTarget(TexturePtr target, int tolerance) {
  target_ = SameSize(target, texture_) ? std::move(target) : nullptr;
  tolerance_ = std::clamp(tolerance, 0, 255);
  Recount();
}

// One channel over the tolerance is enough, and a difference equal to it still counts as alike:
// with tolerance 8, 100 against 108 matches and 100 against 109 differs.
bool PaintCanvas::Differs(const uint8_t* a, const uint8_t* b) const {
  return std::abs(a[0] - b[0]) > tolerance_ || std::abs(a[1] - b[1]) > tolerance_ ||
         std::abs(a[2] - b[2]) > tolerance_ || std::abs(a[3] - b[3]) > tolerance_;
}

void PaintCanvas::Recount() {
  differing_ = 0;
  if (!target_ || !texture_) return;
  const size_t n = size_t(texture_->width) * texture_->height * 4;
  const uint8_t* p = texture_->rgba.data();
  const uint8_t* t = target_->rgba.data();
  for (size_t i = 0; i < n; i += 4) differing_ += Differs(p + i, t + i);
}

float PaintCanvas::differing_ratio() const {
  const int total = width() * height();
  return target_ && total > 0 ? static_cast<float>(differing_) / static_cast<float>(total) : 0.0f;
}

void PaintCanvas::Reset() {
  if (!texture_) return;
  const int w = texture_->width, h = texture_->height;
  const float tint[4] = {tint_.r, tint_.g, tint_.b, tint_.a};
  uint8_t* dst = texture_->rgba.data();
  for (size_t i = 0, n = size_t(w) * h * 4; i < n; i += 4) {
    for (int c = 0; c < 4; ++c) {
      // Without a start image the base is 1, which leaves the tint alone as the fill colour.
      const float base = start_ ? start_->rgba[i + c] / 255.0f : 1.0f;
      dst[i + c] = ToByte(base * tint[c]);
    }
  }
  texture_->Touch();
  // Any pixel may have changed, so the running count has to be rebuilt from a full scan.
  Recount();
}

int PaintCanvas::Stroke(Vec2 a, Vec2 b, const BrushDesc& brush) {
  if (!texture_ || brush.radius_px <= 0 || brush.strength <= 0) return 0;
  const int w = texture_->width, h = texture_->height;
  const float r = brush.radius_px;
  const float r2 = r * r;
  const float hard = std::clamp(brush.hardness, 0.0f, 1.0f) * r;
  const float hard2 = hard * hard;
  // The lower bound keeps the division by `soft` finite when hardness is 1 and the soft band has
  // no width.
  const float soft = std::max(r - hard, 1e-4f);
  const float strength = std::min(brush.strength, 1.0f);
  const uint8_t colour[4] = {ToByte(brush.color.r), ToByte(brush.color.g), ToByte(brush.color.b),
                             ToByte(brush.color.a)};
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Zero for a stroke with no length: every pixel then gets t = 0 and the capsule becomes a disc
  // around `a`.
  const float inv_len2 = len2 > 1e-8f ? 1.0f / len2 : 0.0f;

  const int y_lo = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - r)));
  const int y_hi = std::min(h - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + r)));
  int changed = 0;
  int rx0 = w, rx1 = -1, ry0 = h, ry1 = -1;
  uint8_t* pixels = texture_->rgba.data();
  const uint8_t* src_pixels = source_ ? source_->rgba.data() : nullptr;
  const uint8_t* target = target_ ? target_->rgba.data() : nullptr;

  for (int y = y_lo; y <= y_hi; ++y) {
    const float py = y + 0.5f;
    // Segment parameters whose point lies within r of this row, then the x span they reach.
    float t0 = 0, t1 = 1;
    // Solves a.y + ab.y * t = py - r and py + r. With a.y = 0, b.y = 10 and r = 2, the row at py =
    // 5.5 gives t from 0.35 to 0.75. A stroke towards lower y yields the two in reverse, hence the
    // swap.
    if (std::abs(ab.y) > 1e-6f) {
      t0 = (py - r - a.y) / ab.y;
      t1 = (py + r - a.y) / ab.y;
      if (t0 > t1) std::swap(t0, t1);
      t0 = std::max(t0, 0.0f);
      t1 = std::min(t1, 1.0f);
      if (t0 > t1) continue;
    } else if (std::abs(py - a.y) > r) {
      continue;
    }
    const float xa = a.x + ab.x * t0, xb = a.x + ab.x * t1;
    // The span is only an outer bound, clipped to the texture; the distance test below decides
    // which pixels are painted.
    const int x_lo = std::max(0, static_cast<int>(std::floor(std::min(xa, xb) - r)));
    const int x_hi = std::min(w - 1, static_cast<int>(std::ceil(std::max(xa, xb) + r)));
    const float apy = py - a.y;
    // Projection of the pixel onto the segment, split into a part fixed for the row and a part
    // that grows with x.
    const float t_row = apy * ab.y * inv_len2, t_step = ab.x * inv_len2;
    uint8_t* row = pixels + size_t(y) * w * 4;
    const uint8_t* src_row = src_pixels ? src_pixels + size_t(y) * w * 4 : nullptr;
    for (int x = x_lo; x <= x_hi; ++x) {
      uint8_t* px = row + size_t(x) * 4;
      const uint8_t* want = src_row ? src_row + size_t(x) * 4 : colour;
      // Pixels already at the brush value are left out of the returned count and the touched
      // rectangle.
      if (px[0] == want[0] && px[1] == want[1] && px[2] == want[2] && px[3] == want[3]) continue;
      const float apx = x + 0.5f - a.x;
      const float t = std::clamp(t_row + apx * t_step, 0.0f, 1.0f);
      const float dx = apx - ab.x * t, dy = apy - ab.y * t;
      const float d2 = dx * dx + dy * dy;
      if (d2 >= r2) continue;
      float weight = strength;
      if (d2 > hard2) {
        const float u = (r - std::sqrt(d2)) / soft;  // 1 at the hard edge, 0 at the rim
        // Smoothstep falloff: with radius 24 and hardness 0.5, a pixel 18 away has u = 0.5 and
        // gets half the strength.
        weight *= u * u * (3 - 2 * u);
      }
      const int w256 = static_cast<int>(weight * 256.0f + 0.5f);
      // Very faint weights are dropped; otherwise the minimum step below would let repeated
      // strokes pull the outermost rim all the way to the brush value.
      if (w256 < 3) continue;
      const size_t i = (size_t(y) * w + x) * 4;
      // Must be read before the channels are overwritten, since the count is adjusted by the
      // change from old to new state.
      const bool was = target && Differs(px, target + i);
      for (int c = 0; c < 4; ++c) {
        const int delta = want[c] - px[c];
        if (delta == 0) continue;
        // Rounded share of the difference, at least one step towards the brush value.
        int step = delta > 0 ? (delta * w256 + 128) >> 8 : -((-delta * w256 + 128) >> 8);
        // With w256 = 64, a delta of 1 rounds to 0 and is forced to 1, while a delta of 10 gives
        // 3. As w256 is at most 256, a step never exceeds the delta, so the channel can't
        // overshoot or wrap.
        if (step == 0) step = delta > 0 ? 1 : -1;
        px[c] = static_cast<uint8_t>(px[c] + step);
      }
      if (target) differing_ += static_cast<int>(Differs(px, target + i)) - static_cast<int>(was);
      ++changed;
      rx0 = std::min(rx0, x), rx1 = std::max(rx1, x);
      ry0 = std::min(ry0, y), ry1 = std::max(ry1, y);
    }
  }
  // rx1 and ry1 are the last changed column and row, so the far edges are passed as one past them.
  // With no change the bounds are still inverted, hence the guard.
  if (changed > 0) texture_->TouchRect(rx0, ry0, rx1 + 1, ry1 + 1);
  return changed;
}

}  // namespace engine::paint
