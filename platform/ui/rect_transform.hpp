// RectTransform: the layout rectangle of a user-interface object, a component
// beside the object's Transform. The rectangle is placed inside the parent's
// rectangle by anchors (fractions of the parent rectangle), an anchored
// position (of the pivot, relative to the anchors' reference point) and a size
// delta (the size beyond the span of the anchors):
//   size  = (anchor_max - anchor_min) * parent size + size_delta
//   pivot = anchor reference + anchored_position
// Offsets are the distances of the rectangle's corners from the anchor corners.
//
// The Transform's local position is kept equal to the pivot relative to the
// parent rectangle's pivot (in the parent's units): moving the Transform (a
// position tween) moves the widget, and the anchored position follows it. The
// Transform's local rotation and scale turn and scale the widget about its
// pivot (a dialog growing from scale 0 to 1). A root Canvas drives its own
// rectangle and Transform (see canvas.hpp).
//
// Canvas units: origin at the bottom left of the root canvas, y up.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"

#include <string>

namespace engine {

class Canvas;

class RectTransform final : public Component {
  PL_COMPONENT(RectTransform)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vec2 anchor_min() const { return anchor_min_; }
  /// Lower-left anchor, fractions of the parent rectangle; the rectangle keeps its anchored position.
  void SetAnchorMin(Vec2 v);
  Vec2 anchor_max() const { return anchor_max_; }
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  /// Pivot relative to the anchor reference point, parent units.
  Vec2 anchored_position() const;
  void SetAnchoredPosition(Vec2 v);
  Vec2 size_delta() const { return size_delta_; }
  void SetSizeDelta(Vec2 v);
  /// Pivot as a fraction of the own rectangle (0.5, 0.5 = centre).
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 v);
  /// Lower-left corner relative to the lower-left anchor corner.
  Vec2 offset_min() const;
  /// Moves the lower-left corner only (the upper-right corner stays).
  void SetOffsetMin(Vec2 v);
  /// Upper-right corner relative to the upper-right anchor corner.
  Vec2 offset_max() const;
  /// Moves the upper-right corner only (the lower-left corner stays).
  void SetOffsetMax(Vec2 v);
  /// Stretches over the parent: anchors (0,0)-(1,1) with the given corner offsets.
  void Stretch(Vec2 offset_min = {0, 0}, Vec2 offset_max = {0, 0});
  /// Fixed-size placement: both anchors at `anchor`, the pivot at `position` from it.
  void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
  /// Sets the size along one axis keeping the anchors (size delta adjusted).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// Own rectangle in own units, relative to the pivot.
  Rect rect() const;
  Vec2 size() const;
  /// Maps own units (relative to the pivot) to canvas units; includes rotation and scale up the chain.
  Mat4 CanvasMatrix() const;
  /// Bounding box of the rectangle in canvas units.
  Rect CanvasRect() const;
  /// Canvas point to own units; false when the chain is degenerate (scale 0).
  bool CanvasToLocal(Vec2 canvas_point, Vec2& local) const;
  /// Screen pixel (origin bottom left) to own units; false when degenerate or not under a canvas.
  bool ScreenToLocal(Vec2 pixel, Vec2& local) const;
  /// The root canvas above (or on) this object; nullptr when there is none.
  Canvas* canvas() const;

  /// Extra uniform scale about the pivot that is not part of the Transform (press feedback).
  float visual_scale() const { return visual_scale_; }
  void SetVisualScale(float s) { visual_scale_ = s; }

  /// Brings the Transform's local position (and those of the RectTransforms above) up to date with the
  /// rectangles, absorbing outside moves. Getters sync on their own; the event system and CollectUi sync
  /// every canvas each frame, so Transform::position() of a widget is at most a frame old otherwise.
  void Sync() const;

  /// Sync against a known parent rectangle (the canvas walk computes parents first).
  void SyncWithParent(const Rect& parent_rect) const;
  /// Own size inside a parent rectangle of that size.
  Vec2 SizeIn(const Rect& parent) const {
    return (anchor_max_ - anchor_min_) * Vec2(parent.width, parent.height) + size_delta_;
  }
  /// Local matrix of an object in the user-interface chain: position, rotation, scale (and the visual
  /// scale of `rt`, its RectTransform, when it has one).
  static Mat4 LocalMatrix(const Transform* t, const RectTransform* rt);

 private:
  friend class Canvas;
  Rect ParentRect() const;
  static Vec2 AnchorReference(const Rect& parent, Vec2 amin, Vec2 amax, Vec2 pivot);

  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  mutable Vec2 anchored_position_{0, 0};
  Vec2 size_delta_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  float visual_scale_ = 1.0f;
  mutable Vec2 written_{0, 0};  // local position last written to the Transform
  mutable bool synced_ = false;

  PL_FIELDS(anchor_min_, anchor_max_, anchored_position_, size_delta_, pivot_)
};

/// Makes a user-interface object (GameObject with a RectTransform) under `parent`, keeping local values.
GameObject* CreateUiObject(std::string name, Transform* parent = nullptr);

}  // namespace engine
