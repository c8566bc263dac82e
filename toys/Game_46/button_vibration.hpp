// ButtonVibration: the fidget cube's buzzer. While it is held the phone
// vibrates every frame (while vibration is on), a continuous buzz.
#pragma once

#include "platform/scene/component.hpp"

namespace Game_46 {

class ButtonVibration : public engine::Component {
  PL_COMPONENT(ButtonVibration)

 public:
  /// Vibrates while held.
  void Update() override;
  /// Held.
  void Action();
  /// Let go.
  void DeAction();

  bool is_check() const { return isCheck; }

 private:
  bool isCheck = false;

  PL_FIELDS(isCheck)
  PL_OPERATIONS(Action, DeAction)
};

}  // namespace Game_46
