/*
 * Puts a card back to its closed pose in one step, with no tween.
 */
#include "toys/Game_38/card.hpp"

#include "platform/scene/transform.hpp"

namespace Game_38 {

void Card::OnReset() {
  transform()->SetLocalEulerAngles({0, 0, 0});
  isOpen = false;
}

}  // namespace Game_38
