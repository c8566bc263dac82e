// PaintCanvas: soft-brush painting onto an RGBA8 texture, with an optional
// running count of the pixels that still differ from a target image.
//
// A stroke paints the capsule swept by the brush between two points, so a
// fast wipe leaves no gaps and each pixel is painted once per stroke. The
// count is kept incrementally: only pixels a stroke changes are compared, and
// a full scan happens only when the target is set or the canvas is reset.
// Every stroke marks its bounding rectangle on the texture (TouchRect), so a
// renderer can re-send just that part.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <cstdint>

namespace engine::paint {

struct BrushDesc {
  float radius_px = 24;   // outer radius in texture pixels
  float hardness = 0.5f;  // share of the radius painted at full strength; beyond it the strength falls smoothly to 0
  float strength = 1.0f;  // opacity at full strength per stroke, 0..1
  Color color{1, 1, 1, 1};  // laid down when the canvas has no source image
};

class PaintCanvas {
 public:
  /// Paints into `texture` (RGBA8; shared with whoever draws it).
  explicit PaintCanvas(TexturePtr texture);

  const TexturePtr& texture() const { return texture_; }
  int width() const { return texture_ ? texture_->width : 0; }
  int height() const { return texture_ ? texture_->height : 0; }

  /// What Reset restores: `start` (null: plain white) multiplied by `tint`. A start of another size is ignored.
  void SetStart(TexturePtr start, Color tint);
  /// The brush lays down these pixels instead of its colour (revealing an image); null turns it off.
  /// An image of another size is ignored.
  void SetSource(TexturePtr source);
  /// Counts the pixels that differ from `target` by more than `tolerance` (0..255) on any channel; one full
  /// scan now, then kept up to date by strokes. Null stops counting.
  void TrackTarget(TexturePtr target, int tolerance);

  /// Restores the start image times the tint (whole texture re-uploaded) and recounts.
  void Reset();
  /// Paints the capsule from `from` to `to` (texture pixels, origin bottom left); returns pixels changed.
  int Stroke(Vec2 from, Vec2 to, const BrushDesc& brush);

  /// Pixels that differ from the target (0 when not tracking).
  int differing_pixels() const { return differing_; }
  /// differing_pixels over all pixels, 0..1 (0 when not tracking).
  float differing_ratio() const;
  bool tracking() const { return static_cast<bool>(target_); }

 private:
  bool Differs(const uint8_t* a, const uint8_t* b) const;
  void Recount();

  TexturePtr texture_;
  TexturePtr start_;
  Color tint_{1, 1, 1, 1};
  TexturePtr source_;
  TexturePtr target_;
  int tolerance_ = 8;
  int differing_ = 0;
};

}  // namespace engine::paint
