// ButtonClickVector: a clicker like ButtonClick whose slider ends are full
// local positions. From the starting state a slider goes to `_destination`
// first (the opposite order to ButtonClick); the turning kind is the same
// 30-degree turn.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace Game_46 {

class ButtonClickVector : public engine::Component {
  PL_COMPONENT(ButtonClickVector)

 public:
  enum class ButtonType { Change = 0, Rotate = 1 };

  /// Own source, played through a turn (turning kind).
  engine::Ref<engine::AudioSource> audioSource;
  /// Click on the shared source.
  engine::AudioClipPtr audioClip;
  /// Which end the slider goes to next: `_destination` while set.
  bool isOpen = true;
  /// A turn is running (turning kind).
  bool isChange = false;
  /// Local position of one slider end.
  engine::Vec3 _default{0};
  /// Local position of the other slider end.
  engine::Vec3 _destination{0};
  ButtonType buttonType = ButtonType::Change;

  /// A press: a slide or a turn.
  void Action();
  /// Nothing.
  void DeAction();

  PL_FIELDS(audioSource, audioClip, isOpen, isChange, _default, _destination, buttonType)
  PL_OPERATIONS(Action, DeAction)
};

}  // namespace Game_46
