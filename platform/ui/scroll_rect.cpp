// The motion model follows the usual phone scroll view: while dragging, the
// content follows the finger 1:1 inside the limits and with a rubber band
// (resistance growing with the overshoot) outside them; the velocity is a
// smoothed estimate of the content's motion; after release the velocity
// decays exponentially and an overshoot springs back with a critically damped
// SmoothDamp. Everything runs on unscaled time, at LateUpdate.
#include "platform/ui/scroll_rect.hpp"

#include "platform/math/math_types.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Converts an overshoot into the part that stays visible, with the same sign and always short of
// view_size. In a view of 400, an overshoot of 100 gives 400 * (1 - 1 / 1.1375), about 48.
float RubberDelta(float over, float view_size) {
  if (view_size <= 0) return 0;
  return (1 - 1 / (std::abs(over) * 0.55f / view_size + 1)) * view_size * (over < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return GetComponent<RectTransform>();
}

bool ScrollRect::ComputeBounds(Bounds& view, Bounds& content) const {
  RectTransform* v = viewport();
  RectTransform* c = content_.get();
  if (!v || !c) return false;
  Rect vr = v->rect();
  view = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
  Mat4 vm = v->CanvasMatrix();
  // A view scaled to zero has no usable inverse; callers then treat the bounds as unknown.
  if (std::abs(glm::determinant(vm)) < 1e-12f) return false;
  Mat4 rel = glm::inverse(vm) * c->CanvasMatrix();
  Rect cr = c->rect();
  Vec2 lo(1e30f), hi(-1e30f);
  // All four corners are mapped, since a rotated content can have its extremes at any of them.
  for (Vec2 p : {Vec2(cr.x, cr.y), Vec2(cr.x + cr.width, cr.y), Vec2(cr.x, cr.y + cr.height),
                 Vec2(cr.x + cr.width, cr.y + cr.height)}) {
    Vec2 q = Vec2(rel * Vec4(p, 0, 1));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  // Content smaller than the view counts as the view's size, kept at its pivot's side.
  Vec2 size = hi - lo, centre = (hi + lo) * 0.5f;
  Vec2 excess = view.size() - size;
  Vec2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a)
    if (excess[a] > 0) {
      // With a view of 0..400 and content at 300..400 with pivot 1, the excess is 300, the centre
      // moves from 350 to 200 and the bounds become 0..400. Short content thus rests against its
      // pivot's side instead of being reported as out of limits.
      centre[a] -= excess[a] * (pivot[a] - 0.5f);
      size[a] = view.size()[a];
    }
  content = {centre - size * 0.5f, centre + size * 0.5f};
  return true;
}

// The result is a correction to add on top of `delta`, zero when the move is within limits. With
// the view at 0..400 and content at 0..1000, a delta of 30 on x would open a gap at the left, so
// the offset is -30.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset(0);
  if (movement_type_ == MovementType::Unrestricted) return offset;
  Bounds view, content;
  if (!ComputeBounds(view, content)) return offset;
  Vec2 lo = content.min, hi = content.max;
  if (horizontal_) {
    lo.x += delta.x;
    hi.x += delta.x;
    if (lo.x > view.min.x)
      offset.x = view.min.x - lo.x;
    else if (hi.x < view.max.x)
      offset.x = view.max.x - hi.x;
  }
  if (vertical_) {
    lo.y += delta.y;
    hi.y += delta.y;
    if (hi.y < view.max.y)
      offset.y = view.max.y - hi.y;
    else if (lo.y > view.min.y)
      offset.y = view.min.y - lo.y;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vec2 now = c->anchored_position();
  // A locked axis keeps its present value, so callers may pass a full position without checking
  // the axis flags.
  if (!horizontal_) position.x = now.x;
  if (!vertical_) position.y = now.y;
  if (position != now) c->SetAnchoredPosition(position);
}

// Converts the pixel without testing it against the rectangle, so a drag goes on when the pointer
// leaves the view. False means the conversion failed, and `local` should not be used.
bool ScrollRect::PointerInView(Vec2 pixel, Vec2& local) const {
  RectTransform* v = viewport();
  return v && v->ScreenToLocal(pixel, local);
}

Vec2 ScrollRect::normalized_position() const {
  Bounds view, content;
  if (!ComputeBounds(view, content)) return {0, 0};
  Vec2 out;
  for (int a = 0; a < 2; ++a) {
    float hidden = content.size()[a] - view.size()[a];
    // With nothing hidden there is no range to divide by, so the result is just 0 or 1. Otherwise
    // a view at 0..400 over content at -150..850 gives 150 / 600 = 0.25; overshoot gives values
    // outside 0..1.
    if (hidden <= 1e-4f)
      out[a] = view.min[a] > content.min[a] ? 1.0f : 0.0f;
    else
      out[a] = (view.min[a] - content.min[a]) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  Bounds view, content;
  RectTransform* c = content_.get();
  if (!c || !ComputeBounds(view, content)) return;
  Vec2 pos = c->anchored_position();
  for (int a = 0; a < 2; ++a) {
    float hidden = content.size()[a] - view.size()[a];
    // The inverse of normalized_position(): 0.25 with 600 hidden puts the content's lower edge 150
    // below the view's, and the content moves by the difference from where that edge is now.
    float target_min = view.min[a] - std::clamp(p[a], 0.0f, 1.0f) * hidden;
    pos[a] += target_min - content.min[a];
  }
  SetContentPosition(pos);
  velocity_ = Vec2(0);
}

// The other axis is passed its own current value; if it is overshot, the clamp brings it back to
// its limit.
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalized_position().y}); }

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalized_position().x, v}); }

bool ScrollRect::ScrollTo(const RectTransform* child) {
  RectTransform* v = viewport();
  RectTransform* c = content_.get();
  if (!child || !v || !c) return false;
  // Measures the child in viewport units, the space in which CalculateOffset works too.
  Mat4 vm = v->CanvasMatrix();
  if (std::abs(glm::determinant(vm)) < 1e-12f) return false;
  Mat4 rel = glm::inverse(vm) * child->CanvasMatrix();
  Rect r = child->rect();
  Vec2 lo(1e30f), hi(-1e30f);
  for (Vec2 p : {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y), Vec2(r.x, r.y + r.height),
                 Vec2(r.x + r.width, r.y + r.height)}) {
    Vec2 q = Vec2(rel * Vec4(p, 0, 1));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  Rect vr = v->rect();
  Vec2 vmin(vr.x, vr.y), vmax(vr.x + vr.width, vr.y + vr.height);
  Vec2 delta(0);
  if (horizontal_) {  // the left edge wins when the child is wider than the view
    if (hi.x > vmax.x) delta.x = vmax.x - hi.x;
    // Runs second so that it can override the right-edge step: for a child at 50..550 in a view of
    // 0..400, the first step gives -150, which would put the left edge at -100, so delta becomes
    // -50.
    if (lo.x + delta.x < vmin.x) delta.x = vmin.x - lo.x;
  }
  if (vertical_) {  // the top edge wins when the child is taller than the view
    if (lo.y < vmin.y) delta.y = vmin.y - lo.y;
    if (hi.y + delta.y > vmax.y) delta.y = vmax.y - hi.y;
  }
  // Cuts the move back where showing the child would pull the content past its limits.
  delta += CalculateOffset(delta);
  velocity_ = Vec2(0);
  if (std::abs(delta.x) < 1e-4f && std::abs(delta.y) < 1e-4f) return false;
  Vec2 before = c->anchored_position();
  SetContentPosition(before + delta);
  return c->anchored_position() != before;
}

// Stops coasting content even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vec2(0); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* c = content_.get();
  if (!is_active_and_enabled() || !c) return;
  // Without a valid start point dragging_ stays false, and OnDrag ignores the moves that follow.
  if (!PointerInView(data.position, pointer_start_)) return;
  content_start_ = c->anchored_position();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* c = content_.get();
  if (!dragging_ || !c || !is_active_and_enabled()) return;
  Vec2 local;
  if (!PointerInView(data.position, local)) return;
  // Measured from the start of the drag rather than summed move by move, so resistance or clamping
  // on one move does not build up in the next.
  Vec2 position = content_start_ + (local - pointer_start_);
  // CalculateOffset starts from where the content is now, so it needs the step from there, not
  // from content_start_.
  Vec2 offset = CalculateOffset(position - c->anchored_position());
  position += offset;
  if (movement_type_ == MovementType::Elastic) {
    Bounds view, content;
    if (ComputeBounds(view, content)) {
      // Adding the offset put the content on the edge; this lets it back out by the damped amount,
      // so a pull of 100 past the edge of a 400 view shows about 48.
      if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
      if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
    }
  }
  SetContentPosition(position);
}

// The velocity is left as it is, for LateUpdate to coast on.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  RectTransform* c = content_.get();
  if (!is_active_and_enabled() || !c) return;
  // Wheel away from the user shows what lies above (the content moves down).
  Vec2 delta(0, -data.scroll_delta);
  // A content that scrolls only sideways takes the wheel on x: at sensitivity 60, a scroll_delta
  // of 1 moves it 60 to the right.
  if (horizontal_ && !vertical_) delta = Vec2(-delta.y, 0);
  Vec2 position = c->anchored_position() + delta * scroll_sensitivity_;
  // Elastic content may be wheeled past the edge; LateUpdate then springs it back.
  if (movement_type_ == MovementType::Clamped) position += CalculateOffset(position - c->anchored_position());
  SetContentPosition(position);
}

// Restarts the motion baseline, so neither a swap of content nor moves made while disabled
// (OnEnable calls this too) count as scrolling.
void ScrollRect::SetContent(RectTransform* c) {
  content_ = c;
  has_prev_ = c != nullptr;
  if (c) prev_position_ = c->anchored_position();
}

void ScrollRect::OnEnable() { SetContent(content_.get()); }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vec2(0);
}

// Moves free content first, then samples the velocity of a dragged one, then reports the change.
// prev_position_ serves the last two steps and so is updated at the very end.
void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  float dt = Time::UnscaledDeltaTime();
  // The velocity estimate divides by dt; on a zero-length frame only the change check runs.
  if (dt > 0) {
    Vec2 offset = CalculateOffset(Vec2(0));
    Vec2 pos = c->anchored_position();
    if (!dragging_ && (offset != Vec2(0) || velocity_ != Vec2(0))) {
      for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal_) || (a == 1 && !vertical_)) {
          velocity_[a] = 0;
          continue;
        }
        if (movement_type_ == MovementType::Elastic && offset[a] != 0) {
          float speed = velocity_[a];
          // The target is the edge itself, and `speed` carries the spring's velocity from frame to
          // frame.
          pos[a] = math::SmoothDamp(pos[a], pos[a] + offset[a], speed, elasticity_, dt);
          if (std::abs(speed) < 1) speed = 0;
          velocity_[a] = speed;
        } else if (inertia_) {
          // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a
          // speed of 1000 falls to 135 after one second however many frames that took.
          velocity_[a] *= std::pow(deceleration_rate_, dt);
          if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
          pos[a] += velocity_[a] * dt;
        } else {
          velocity_[a] = 0;
        }
      }
      if (movement_type_ == MovementType::Clamped) pos += CalculateOffset(pos - c->anchored_position());
      SetContentPosition(pos);
    }
    if (dragging_ && inertia_ && has_prev_) {
      Vec2 fresh = (c->anchored_position() - prev_position_) / dt;
      // At 60 frames per second the newest sample weighs about a sixth, so one uneven frame before
      // release does not set the coasting speed; the cap stops frames over 0.1 s from overshooting
      // the sample.
      velocity_ = glm::mix(velocity_, fresh, std::min(1.0f, dt * 10));
    }
  }
  Vec2 now = c->anchored_position();
  if (has_prev_ && now != prev_position_) on_value_changed_.Invoke(normalized_position());
  prev_position_ = now;
  has_prev_ = true;
}

}  // namespace engine
