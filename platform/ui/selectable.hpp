// Selectable: base of the widgets the pointer operates (Button, Slider,
// Toggle). It tracks whether a pointer is over it and pressing it, and shows
// the state through a colour tint of its target graphic (cross-faded) and a
// soft press scale: while pressed the object shrinks to press_scale about its
// pivot and springs back on release, on unscaled time. A widget is
// interactable when its own flag is on and every CanvasGroup above allows it.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/event_handlers.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"

#include <nlohmann/json.hpp>

namespace engine {

enum class Transition { None = 0, ColorTint = 1 };

/// Tints of the four states (multiplied into the target graphic's colour).
struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.82f, 0.82f, 0.82f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float color_multiplier = 1;
  float fade_duration = 0.1f;  // seconds, unscaled

  nlohmann::json FieldsJson() const;
};

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  /// Own flag and every CanvasGroup above allow interaction.
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  /// Graphic that is tinted (the one on this object unless set).
  Graphic* target_graphic() const;
  void SetTargetGraphic(Graphic* g) { target_graphic_ = g; }
  /// Scale while pressed (1 = no press feedback).
  float press_scale() const { return press_scale_; }
  void SetPressScale(float s) { press_scale_ = s; }

  /// Current visual state.
  SelectionState state() const;
  /// A pointer pressed this widget and has not been released (or taken over by a drag).
  bool is_pressed() const { return pointer_down_; }
  bool is_pointer_inside() const { return pointer_inside_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  /// Jumps the tint and scale to the current state (no fade).
  void SnapVisuals();

  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> target_graphic_;
  float press_scale_ = 1.0f;

  bool pointer_down_ = false;
  bool pointer_inside_ = false;
  int inside_count_ = 0;
  Color tint_from_{1, 1, 1, 1};
  Color tint_to_{1, 1, 1, 1};
  float tint_t_ = 1;
  float scale_velocity_ = 0;
};

}  // namespace engine
