// FidgetPen: the fidget cube's pen clicker. Each press moves the plunger to
// the other of its two local positions in 0.1 s and clicks on the pen's own
// source when it arrives; presses are never blocked.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace Game_46 {

class FidgetPen : public engine::Component {
  PL_COMPONENT(FidgetPen)

 public:
  /// Local position when open (the starting state).
  engine::Vec3 posStart{0};
  /// Local position when closed.
  engine::Vec3 posEnd{0};
  /// Own source of the click.
  engine::Ref<engine::AudioSource> audioSource;
  /// The click.
  engine::AudioClipPtr audioClip;
  /// The pen is open (at `posStart`).
  bool isOpen = true;
  /// Declared by the pen's original design; never set, so it never blocks.
  bool isChange = false;

  /// Moves to the other position and clicks when there.
  void Action();
  /// Nothing.
  void DeAction();

  PL_FIELDS(posStart, posEnd, audioSource, audioClip, isOpen, isChange)
  PL_OPERATIONS(Action, DeAction)
};

}  // namespace Game_46
