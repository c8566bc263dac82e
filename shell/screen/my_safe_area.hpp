// MySafeArea: shrinks a full-screen panel vertically so that it stays inside
// the device's safe area (notches, rounded corners, system bars). The insets
// are computed in the canvas scaler's reference units; horizontal offsets are
// left alone. They are applied again whenever the display's safe area or
// height changes (a resize, F11), and logged only when they change.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/canvas_scaler.hpp"

class MySafeArea : public engine::Component {
  PL_COMPONENT(MySafeArea)

 public:
  /// The canvas scaler whose reference resolution gives the units (found at Start).
  engine::Ref<engine::CanvasScaler> canvasScaler;
  /// Bottom inset in reference units (computed).
  float bottomUnits = 0;
  /// Top inset in reference units (computed).
  float topUnits = 0;

  /// Finds the first active canvas scaler of the loaded scenes, then applies the insets.
  void Start() override;
  /// Applies the insets again when the safe area or the display height has changed.
  void Update() override;
  /// Recomputes the insets from Screen::safe_area and the display height and sets the
  /// panel's vertical offsets; throws std::runtime_error when there is no canvas scaler.
  void ApplyVerticalSafeArea();

  PL_FIELDS(canvasScaler, bottomUnits, topUnits)
  PL_OPERATIONS(ApplyVerticalSafeArea)

 private:
  engine::Rect appliedSafe_{};
  int appliedHeight_ = -1;
};
