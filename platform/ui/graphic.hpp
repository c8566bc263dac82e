// Graphic: base of everything a canvas draws (Image, Text). A graphic has a
// colour (multiplied by a tint that widget transitions animate), may be a
// raycast target for pointer events, and adds its quads to a UiQuadSink in its
// own units; the sink maps them into canvas units with the object's chain
// matrix (rotation and scale included), multiplies in the canvas-group alpha
// and applies the clip rectangle of the enclosing masks.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/render_frame.hpp"
#include "platform/scene/component.hpp"

#include <vector>

namespace engine {

class RectTransform;
class Canvas;

/// Receives the quads of one graphic; see the file comment.
class UiQuadSink {
 public:
  /// `matrix`: own units (relative to the pivot) to canvas units; `rect`: the graphic's rectangle in own
  /// units; `clip` width 0 = none.
  UiQuadSink(std::vector<UiQuad>& out, const Mat4& matrix, const Rect& rect, float alpha, Rect clip,
             float pixels_per_unit);
  /// Adds a quad whose rect is in the graphic's own units; rotation, pivot and clip are set here.
  /// Quads with no area or no opacity, or wholly outside the clip, are dropped.
  void Add(UiQuad quad);
  /// Pixels per canvas unit (Text lays glyphs out at pixel size).
  float pixels_per_unit() const { return pixels_per_unit_; }
  float alpha() const { return alpha_; }
  /// The graphic's rectangle, own units relative to the pivot.
  const Rect& rect() const { return rect_; }

 private:
  std::vector<UiQuad>& out_;
  Mat4 m_;
  Rect rect_;
  float alpha_;
  Rect clip_;
  float pixels_per_unit_;
};

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  /// Colour alpha alone.
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  /// Whether the pointer can hit this graphic (and the objects above it get its events).
  bool raycast_target() const { return raycast_target_; }
  void SetRaycastTarget(bool v) { raycast_target_ = v; }
  /// Run-time colour multiplier set by transitions (not saved in dumps).
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  /// Colour times tint: what is drawn.
  Color draw_color() const;

  /// The RectTransform on the same object (added at Awake when missing).
  RectTransform* rect_transform() const;

  /// Adds this graphic's quads in own units.
  virtual void Populate(UiQuadSink& sink) = 0;
  /// Whether a point in own units (relative to the pivot) hits the graphic whose rectangle is `rect`;
  /// default: inside the rectangle.
  virtual bool HitTestLocal(Vec2 local, const Rect& rect) const { return rect.Contains(local); }

  void Awake() override;

 protected:
  Color color_{1, 1, 1, 1};
  bool raycast_target_ = true;
  Color tint_{1, 1, 1, 1};
};

}  // namespace engine
