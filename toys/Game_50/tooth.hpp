// Tooth: one tooth of the crocodile. Pressed (OnClick) it sinks 1 unit
// against its forward axis over 0.25 s; when it is down it tells the
// controller: the bad tooth makes the jaw bite, every tooth clicks.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/tween/tween.hpp"

namespace Game_50 {

class Tooth : public engine::Component {
  PL_COMPONENT(Tooth)

 public:
  /// Records the rest position and the pressed one (rest moved 1 unit against forward).
  void Awake() override;

  /// Press: sinks to activeState, then bites (the bad tooth) and clicks through the controller.
  void OnClick();
  /// New game: `isFalse` marks the bad tooth; back at rest at once (a press still moving is dropped).
  void OnReset(bool isFalse);

  bool is_false() const { return isfalse; }
  engine::Vec3 active_state() const { return activeState; }
  engine::Vec3 default_state() const { return defaultState; }

 private:
  bool isfalse = false;
  engine::Vec3 activeState{0};
  engine::Vec3 defaultState{0};
  engine::TweenHandle press_;

  PL_FIELDS(isfalse, activeState, defaultState)
  PL_OPERATIONS(OnClick)
};

}  // namespace Game_50
