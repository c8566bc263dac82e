/*
 * Turns pointer events into one of four visual states and shows the state as a tint and a scale.
 * The pointer handlers only record flags; Update reads them through state() and moves both visuals
 * towards what the state asks for. Enabling and disabling clear the flags, so a press or hover
 * does not survive a switch-off.
 */
#include "platform/ui/selectable.hpp"

#include "platform/math/math_types.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPressSmoothTime = 0.05f;  // seconds to settle the press scale (critically damped)

nlohmann::json ColorJson(Color c) { return {c.r, c.g, c.b, c.a}; }
// Alpha is multiplied and capped too: the default disabled alpha of 0.5 becomes fully opaque at a
// multiplier of 2.
Color Scaled(Color c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), std::min(1.0f, c.a * k)};
}
}  // namespace

nlohmann::json ColorBlock::FieldsJson() const {
  return {{"normal", ColorJson(normal)},       {"highlighted", ColorJson(highlighted)},
          {"pressed", ColorJson(pressed)},     {"disabled", ColorJson(disabled)},
          {"color_multiplier", color_multiplier}, {"fade_duration", fade_duration}};
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(game_object()); }

Graphic* Selectable::target_graphic() const {
  if (Graphic* g = target_graphic_.get()) return g;
  return GetComponent<Graphic>();
}

// The order sets the priority: Disabled hides a press. A press that slides off shows Normal, and
// shows Pressed again if the pointer returns before release.
SelectionState Selectable::state() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointer_down_ && pointer_inside_) return SelectionState::Pressed;
  if (pointer_inside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointer_down_ = true;
  // Set here as well, so a press shows as Pressed even when no enter event came first.
  pointer_inside_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pointer_down_ = false; }

void Selectable::OnPointerEnter(PointerEventData&) {
  ++inside_count_;
  pointer_inside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
  // Enters are counted: after two enters, one exit leaves 1 and the pointer is still inside. The
  // floor of 0 absorbs an exit whose enter was forgotten by OnEnable.
  inside_count_ = std::max(0, inside_count_ - 1);
  pointer_inside_ = inside_count_ > 0;
}

void Selectable::OnEnable() {
  pointer_down_ = false;
  pointer_inside_ = false;
  inside_count_ = 0;
  SnapVisuals();
}

void Selectable::OnDisable() {
  pointer_down_ = false;
  pointer_inside_ = false;
  inside_count_ = 0;
  if (Graphic* g = target_graphic()) g->SetTint({1, 1, 1, 1});
  if (auto* rt = GetComponent<RectTransform>()) rt->SetVisualScale(1);
}

void Selectable::SnapVisuals() {
  SelectionState s = state();
  Color want = s == SelectionState::Disabled      ? colors_.disabled
               : s == SelectionState::Pressed     ? colors_.pressed
               : s == SelectionState::Highlighted ? colors_.highlighted
                                                  : colors_.normal;
  want = transition_ == Transition::ColorTint ? Scaled(want, colors_.color_multiplier) : Color(1, 1, 1, 1);
  // Equal ends and a finished fade keep the next Update from fading towards a tint already shown.
  tint_from_ = tint_to_ = want;
  tint_t_ = 1;
  if (Graphic* g = target_graphic()) g->SetTint(want);
  if (auto* rt = GetComponent<RectTransform>()) rt->SetVisualScale(s == SelectionState::Pressed ? press_scale_ : 1);
  scale_velocity_ = 0;
}

void Selectable::Update() {
  float dt = Time::UnscaledDeltaTime();
  SelectionState s = state();
  Color want = s == SelectionState::Disabled      ? colors_.disabled
               : s == SelectionState::Pressed     ? colors_.pressed
               : s == SelectionState::Highlighted ? colors_.highlighted
                                                  : colors_.normal;
  want = transition_ == Transition::ColorTint ? Scaled(want, colors_.color_multiplier) : Color(1, 1, 1, 1);
  Graphic* g = target_graphic();
  if (!(want == tint_to_)) {
    // Starts from the tint on screen, so a state change in mid-fade does not jump.
    tint_from_ = g ? g->tint() : tint_to_;
    tint_to_ = want;
    tint_t_ = 0;
  }
  if (tint_t_ < 1) {
    // At 0.1 s, a 0.02 s frame advances the fade by 0.2. A zero duration ends at once and avoids
    // the division.
    tint_t_ = colors_.fade_duration > 0 ? std::min(1.0f, tint_t_ + dt / colors_.fade_duration) : 1.0f;
    if (g) g->SetTint(Color::Lerp(tint_from_, tint_to_, tint_t_));
  } else if (g && !(g->tint() == tint_to_)) {
    // Restores the goal if the tint was changed elsewhere or the target graphic was swapped after
    // the fade.
    g->SetTint(tint_to_);
  }
  if (auto* rt = GetComponent<RectTransform>()) {
    float target = s == SelectionState::Pressed ? press_scale_ : 1.0f;
    float v = rt->visual_scale();
    // Velocity is tested too, so the motion does not stop while merely passing the target.
    if (std::abs(v - target) > 1e-4f || std::abs(scale_velocity_) > 1e-3f) {
      v = math::SmoothDamp(v, target, scale_velocity_, kPressSmoothTime, dt);
      rt->SetVisualScale(v);
    } else if (v != target) {
      rt->SetVisualScale(target);
      scale_velocity_ = 0;
    }
  }
}

}  // namespace engine
