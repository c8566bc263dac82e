/*
 * Keeps a clamped value in step with the anchors of the fill and handle. Setters and pointer input
 * both end in Set, which limits the value, moves the anchors and then notifies. A press stores
 * grab_offset_, which later drags subtract, so the press has to come first.
 */
#include "platform/ui/slider.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamp(float v) const {
  // The bounds may be given in either order, but std::clamp needs the lower one first.
  float lo = std::min(min_value_, max_value_), hi = std::max(min_value_, max_value_);
  v = std::clamp(v, lo, hi);
  if (whole_numbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  bool changed = v != value_;
  value_ = v;
  // Runs even when the value is unchanged, because a new bound moves its position: 5 in 0..10 sits
  // at 0.5, in 0..20 at 0.25. It precedes the event, so listeners find the anchors up to date.
  UpdateVisuals();
  if (changed && notify) on_value_changed_.Invoke(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  min_value_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_value_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool w) {
  whole_numbers_ = w;
  Set(value_, true);
}

float Slider::normalized_value() const {
  if (std::abs(max_value_ - min_value_) < 1e-12f) return 0;
  // The signed range also handles min above max: 8 between 10 and 0 gives -2 / -10 = 0.2.
  return std::clamp((value_ - min_value_) / (max_value_ - min_value_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_value_ + (max_value_ - min_value_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  fill_rect_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handle_rect_ = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalized_value();
  int a = axis();
  if (RectTransform* fill = fill_rect_.get()) {
    // The cross axis keeps the full 0..1 span. At n = 0.3 the fill covers 0..0.3, or 0.7..1 when
    // reversed.
    Vec2 lo(0), hi(1);
    if (reversed())
      lo[a] = 1 - n;
    else
      hi[a] = n;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handle_rect_.get()) {
    Vec2 lo(0), hi(1);
    lo[a] = hi[a] = reversed() ? 1 - n : n;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

bool Slider::MayDrag() const { return is_active_and_enabled() && IsInteractable(); }

// Anchors are fractions of the parent's rectangle, so the pointer is measured in that same parent,
// the handle's first and then the fill's.
RectTransform* Slider::ClickRect() const {
  for (RectTransform* r : {handle_rect_.get(), fill_rect_.get()})
    if (r && r->transform()->parent())
      if (auto* p = r->transform()->parent()->game_object()->GetComponent<RectTransform>()) return p;
  return GetComponent<RectTransform>();
}

void Slider::UpdateDrag(const PointerEventData& data) {
  RectTransform* area = ClickRect();
  Vec2 local;
  if (!area || !area->ScreenToLocal(data.position, local)) return;
  Rect r = area->rect();
  int a = axis();
  float size = a == 0 ? r.width : r.height;
  if (size <= 0) return;
  float start = a == 0 ? r.x : r.y;
  // With start -100, size 200, local 50 and no offset, n is 0.75; a reversed slider stores 0.25.
  float n = std::clamp((local[a] - grab_offset_[a] - start) / size, 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!MayDrag()) return;
  grab_offset_ = Vec2(0);
  RectTransform* handle = handle_rect_.get();
  RectTransform* area = ClickRect();
  Vec2 on_handle, on_area;
  if (handle && area && handle->ScreenToLocal(data.position, on_handle) && handle->rect().Contains(on_handle) &&
      area->ScreenToLocal(data.position, on_area)) {
    // Keep where the handle was grabbed: offset from the handle's value point, in area units.
    Vec2 centre_in_area;
    Mat4 m = handle->CanvasMatrix();
    Vec2 handle_centre_canvas = Vec2(m * Vec4(handle->rect().Center(), 0, 1));
    // Grabbing 6 units past the centre stores 6, so the handle does not jump under the pointer.
    // The return leaves the value alone until a drag.
    if (area->CanvasToLocal(handle_centre_canvas, centre_in_area)) grab_offset_ = on_area - centre_in_area;
    return;
  }
  UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.use_drag_threshold = false; }

void Slider::OnDrag(PointerEventData& data) {
  if (MayDrag()) UpdateDrag(data);
}

}  // namespace engine
