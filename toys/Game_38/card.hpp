// Card: one memory card. Face down at local Euler (0, 0, 0), its picture on
// the side that turns to the camera at (0, 180, 0); two cards match when their
// ids are equal.
#pragma once

#include "platform/scene/component.hpp"

namespace Game_38 {

class Card final : public engine::Component {
  PL_COMPONENT(Card)

 public:
  /// The card is face up (or turning face up).
  bool isOpen = false;
  /// The picture; equal ids match.
  int id = 1;

  /// Face down at once (local Euler angles zero) and closed.
  void OnReset();

 private:
  PL_FIELDS(isOpen, id)
  PL_OPERATIONS(OnReset)
};

}  // namespace Game_38
