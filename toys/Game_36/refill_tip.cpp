// RefillTip: the point follows the button.
#include "toys/Game_36/refill_tip.hpp"

#include <algorithm>

namespace Game_36 {

void RefillTip::LateUpdate() {
  // Equal heights would make the division below divide by zero.
  if (!button || buttonUp == buttonDown) return;
  // With the default heights, a button at 6.4 gives 0.35 / 0.7 = 0.5, half the travel.
  const float pressed = std::clamp((buttonUp - button->position().y) / (buttonUp - buttonDown), 0.0f, 1.0f);
  engine::Vec3 p = transform()->local_position();
  p.y = restY - travel * pressed;
  transform()->SetLocalPosition(p);
}

}  // namespace Game_36
