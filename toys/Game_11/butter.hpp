// Butter: one pat on the board. The controller's touch rays reach it through
// the message "OnHit": a whole pat squashes (a random squashed picture, a
// random squish while sound is on, a buzz while vibration is on) and counts
// once; a squashed one ignores further hits until the next reset.
#pragma once

#include "platform/scene/component.hpp"
#include "toys/Game_11/butter_data.hpp"

namespace Game_11 {

class Butter : public engine::Component {
  PL_COMPONENT(Butter)

 public:
  /// Edited in the scene: picture sets and renderer.
  ButterData _butterData;

  /// Squashes a whole pat (see the banner); nothing for a squashed one.
  void OnHit();
  /// Whole again: clears isHit and shows a random whole picture.
  void OnReset();

  PL_FIELDS(_butterData)
  PL_OPERATIONS(OnHit, OnReset)
};

}  // namespace Game_11
