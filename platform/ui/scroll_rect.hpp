// ScrollRect: drags a content rectangle inside a viewport, vertically and/or
// horizontally. Releasing a drag keeps its velocity (inertia, decelerating
// by deceleration_rate per second); content pulled past an edge resists
// (rubber band) and springs back (Elastic), stops at the edge (Clamped) or
// stays (Unrestricted). The mouse wheel scrolls by scroll_sensitivity canvas
// units per notch. The content should be a direct child of the viewport,
// which normally carries a RectMask2D so the content is clipped to it.
// Normalized position: 0 = left / bottom, 1 = right / top.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/event_handlers.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
  PL_COMPONENT(ScrollRect)

 public:
  RectTransform* content() const { return content_.get(); }
  /// Sets the moving rectangle (a direct child of the viewport).
  void SetContent(RectTransform* c);
  /// The visible area (this object's rectangle unless set).
  RectTransform* viewport() const;
  void SetViewport(RectTransform* v) { viewport_ = v; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool h) { horizontal_ = h; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType movement_type() const { return movement_type_; }
  void SetMovementType(MovementType t) { movement_type_ = t; }
  /// Seconds the elastic spring takes to settle back (roughly).
  float elasticity() const { return elasticity_; }
  void SetElasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool i) { inertia_ = i; }
  /// Share of the velocity kept after one second.
  float deceleration_rate() const { return deceleration_rate_; }
  void SetDecelerationRate(float r) { deceleration_rate_ = r; }
  /// Canvas units per mouse-wheel notch.
  float scroll_sensitivity() const { return scroll_sensitivity_; }
  void SetScrollSensitivity(float s) { scroll_sensitivity_ = s; }
  /// Content velocity, canvas units per second.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  /// Fires with the normalized position whenever the content moved (checked at LateUpdate).
  UiEvent<Vec2>& on_value_changed() { return on_value_changed_; }

  Vec2 normalized_position() const;
  /// Moves the content to a normalized position (0..1 per axis); stops the motion.
  void SetNormalizedPosition(Vec2 p);
  float horizontal_normalized_position() const { return normalized_position().x; }
  void SetHorizontalNormalizedPosition(float v);
  float vertical_normalized_position() const { return normalized_position().y; }
  void SetVerticalNormalizedPosition(float v);

  /// Scrolls at once the least distance that shows `child` (a descendant of the content) whole, within
  /// the content's limits; stops the motion. Returns whether the content moved.
  bool ScrollTo(const RectTransform* child);
  /// Stops inertia and springs.
  void StopMovement() { velocity_ = Vec2(0); }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vec2 min{0}, max{0};
    Vec2 size() const { return max - min; }
  };
  /// Content and view bounds in viewport units (content at least as large as the view).
  bool ComputeBounds(Bounds& view, Bounds& content) const;
  /// How far the content must move (in viewport units) to be inside the limits after moving by `delta`.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 position);
  bool PointerInView(Vec2 pixel, Vec2& local) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  MovementType movement_type_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_rate_ = 0.135f;
  float scroll_sensitivity_ = 60;
  UiEvent<Vec2> on_value_changed_;

  Vec2 velocity_{0};
  bool dragging_ = false;
  Vec2 pointer_start_{0};
  Vec2 content_start_{0};
  Vec2 prev_position_{0};
  bool has_prev_ = false;

  PL_FIELDS(content_, viewport_, horizontal_, vertical_, movement_type_, elasticity_, inertia_, deceleration_rate_,
            scroll_sensitivity_, velocity_, dragging_, on_value_changed_)
};

}  // namespace engine
