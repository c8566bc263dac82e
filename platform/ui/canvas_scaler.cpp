/*
 * Turns a screen size into pixels per canvas unit; unusable sizes give 1.
 */
#include "platform/ui/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float m) { match_ = std::clamp(m, 0.0f, 1.0f); }

float CanvasScaler::ScaleFactorFor(Vec2 pixels) const {
  if (mode_ == CanvasScaleMode::ConstantPixelSize) return std::max(scale_factor_, 1e-4f);
  if (pixels.x <= 0 || pixels.y <= 0 || reference_resolution_.x <= 0 || reference_resolution_.y <= 0) return 1;
  float lw = std::log2(pixels.x / reference_resolution_.x);
  float lh = std::log2(pixels.y / reference_resolution_.y);
  // With reference 720 x 1280, a 1440 x 1280 screen gives lw 1, lh 0; match 0.5 yields 2^0.5,
  // about 1.41.
  return std::exp2(lw + (lh - lw) * match_);
}

}  // namespace engine
