// Textures painted in code for toy scenes and card pictures: an opaque one
// painted through a PixelPainter, a straight-alpha one filled per pixel, and
// the small seeded generator that places painted details.
#pragma once

#include "platform/content/pixel_painter.hpp"
#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace toy_kit {

/// Opaque `width` x `height` texture (white to start with) painted by `paint`.
engine::TexturePtr PaintedTexture(const std::string& name, int width, int height,
                                  const std::function<void(engine::content::PixelPainter&)>& paint, bool repeat = false);
/// Straight-alpha texture whose pixel (x, y), row 0 at the bottom, is `pixel(x, y)` (clamped to [0, 1]).
engine::TexturePtr AlphaTexture(const std::string& name, int width, int height,
                                const std::function<engine::Color(int x, int y)>& pixel);

/// Deterministic generator for painted details (a linear congruential step): the same seed paints the same picture.
struct PaintRng {
  uint32_t state;
  /// Uniform in [0, 1).
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  /// Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

}  // namespace toy_kit
