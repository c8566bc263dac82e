// Button_2: the fidget cube's rocker. Each press snaps it between its open
// and closed angles at once and clicks on the shared source: `audioClip`
// when closing, `audioClip1` when opening (or `audioClip` without one).
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"

namespace Game_46 {

class Button_2 : public engine::Component {
  PL_COMPONENT(Button_2)

 public:
  /// Declared by the rocker's original design; no step reads it.
  bool isChange = false;
  /// Click when closing, and when opening without `audioClip1`.
  engine::AudioClipPtr audioClip;
  /// Click when opening; may be empty.
  engine::AudioClipPtr audioClip1;
  /// The rocker is open (in `stateOpen`).
  bool isOpen = true;
  /// Local Euler angles when open, degrees.
  engine::Vec3 stateOpen{0};
  /// Local Euler angles when closed, degrees.
  engine::Vec3 stateClose{0};

  /// Snaps to the other state and clicks.
  void Action();
  /// Nothing.
  void DeAction();

  PL_FIELDS(isChange, audioClip, audioClip1, isOpen, stateOpen, stateClose)
  PL_OPERATIONS(Action, DeAction)
};

}  // namespace Game_46
