// Slider: a value between min and max set by pressing or dragging along a
// track. The fill rectangle's anchors and the handle's anchors follow the
// value (so both are children of areas that span the track); pressing the
// track jumps the value to the pointer, pressing the handle keeps the grab
// offset. Dragging starts at once (no drag threshold). on_value_changed gets
// the new value whenever it changes, from the pointer or from SetValue.
#pragma once

#include "platform/scene/ref.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider final : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  PL_COMPONENT(Slider)

 public:
  float min_value() const { return min_value_; }
  void SetMinValue(float v);
  float max_value() const { return max_value_; }
  void SetMaxValue(float v);
  /// Values are rounded to integers.
  bool whole_numbers() const { return whole_numbers_; }
  void SetWholeNumbers(bool w);
  float value() const { return value_; }
  /// Clamps (and rounds) the value; fires on_value_changed when it changes.
  void SetValue(float v);
  /// The same without firing.
  void SetValueWithoutNotify(float v);
  /// Value as 0..1 between min and max.
  float normalized_value() const;
  void SetNormalizedValue(float n);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d);
  RectTransform* fill_rect() const { return fill_rect_.get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* handle_rect() const { return handle_rect_.get(); }
  void SetHandleRect(RectTransform* r);
  UiEvent<float>& on_value_changed() { return on_value_changed_; }

  /// Re-applies the value to the fill and handle anchors.
  void UpdateVisuals();

  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  bool MayDrag() const;
  void UpdateDrag(const PointerEventData& data);
  RectTransform* ClickRect() const;
  int axis() const { return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom; }

  Ref<RectTransform> fill_rect_;
  Ref<RectTransform> handle_rect_;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  float min_value_ = 0;
  float max_value_ = 1;
  bool whole_numbers_ = false;
  float value_ = 0;
  UiEvent<float> on_value_changed_;
  Vec2 grab_offset_{0};

  PL_FIELDS(interactable_, transition_, colors_, target_graphic_, fill_rect_, handle_rect_, direction_, min_value_,
            max_value_, whole_numbers_, value_, on_value_changed_)
};

}  // namespace engine
