// CanvasScaler: decides how many canvas units span the screen. With
// ScaleWithScreenSize the canvas keeps a reference resolution (720 x 1280
// by default) and the scale factor blends, in log space, between matching
// the screen's width (match 0) and its height (match 1); with
// ConstantPixelSize one canvas unit is `scale_factor` pixels.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler final : public Component {
  PL_COMPONENT(CanvasScaler)

 public:
  CanvasScaleMode ui_scale_mode() const { return mode_; }
  void SetUiScaleMode(CanvasScaleMode mode) { mode_ = mode; }
  /// Canvas size the layout is designed for (ScaleWithScreenSize).
  Vec2 reference_resolution() const { return reference_resolution_; }
  void SetReferenceResolution(Vec2 r) { reference_resolution_ = r; }
  /// 0 matches the screen width, 1 its height, values between blend.
  float match_width_or_height() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  /// Pixels per canvas unit in ConstantPixelSize mode.
  float scale_factor() const { return scale_factor_; }
  void SetScaleFactor(float s) { scale_factor_ = s; }

  /// Pixels per canvas unit on a screen of `pixels`.
  float ScaleFactorFor(Vec2 pixels) const;
  /// Canvas units spanning a screen of `pixels`.
  Vec2 CanvasSizeFor(Vec2 pixels) const { return pixels / ScaleFactorFor(pixels); }

 private:
  CanvasScaleMode mode_ = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 reference_resolution_{720, 1280};
  float match_ = 0;
  float scale_factor_ = 1;

  PL_FIELDS(mode_, reference_resolution_, match_, scale_factor_)
};

}  // namespace engine
