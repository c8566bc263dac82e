// ButtonPingPong: a decorative button that plays its sound (while sound is
// on) and gives its target a quick "pingpong" bounce.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

class ButtonPingPong : public engine::Component {
  PL_COMPONENT(ButtonPingPong)

 public:
  /// The sound of a press (scene content).
  engine::AudioClipPtr audioClip;

  /// Sets the source and the bouncing object (scene content).
  void Setup(engine::AudioSource* source, engine::Transform* bounce) {
    audioSource = source;
    animator = bounce;
  }
  /// Plays the clip once when sound is on; always bounces the target.
  void Action();
  /// Does nothing.
  void DeAction() {}

  PL_FIELDS(audioClip, audioSource, animator)
  PL_OPERATIONS(Action, DeAction)

 private:
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Transform> animator;  // what the "pingpong" bounce scales
};
