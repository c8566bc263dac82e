// ButtonClick: a clicker of the fidget cube, of one of two kinds. A slider
// (`Change`) glides along its local x between `_default` and `_destination`
// in 0.1 s on each press and clicks on the shared source when it arrives; it
// takes no lock, so a press mid-slide starts a new slide at once. A turning
// clicker (`Rotate`) turns 30 degrees about its local z in 0.5 s with its own
// source playing (or a click on the shared source without one); presses
// during a turn are dropped. From the starting state a slider goes to
// `_default` first.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace Game_46 {

class ButtonClick : public engine::Component {
  PL_COMPONENT(ButtonClick)

 public:
  enum class ButtonType { Change = 0, Rotate = 1 };

  /// Own source, played through a turn (turning kind).
  engine::Ref<engine::AudioSource> audioSource;
  /// Click on the shared source.
  engine::AudioClipPtr audioClip;
  /// Which end the slider goes to next: `_default` while set.
  bool isOpen = true;
  /// A turn is running (turning kind).
  bool isChange = false;
  /// Local x of one slider end.
  float _default = -1.35f;
  /// Local x of the other slider end.
  float _destination = -1.414882f;
  ButtonType buttonType = ButtonType::Change;

  /// A press: a slide or a turn (see the class comment).
  void Action();
  /// Nothing.
  void DeAction();

  PL_FIELDS(audioSource, audioClip, isOpen, isChange, _default, _destination, buttonType)
  PL_OPERATIONS(Action, DeAction)
};

}  // namespace Game_46
