// ShavingSound: scene content of the sharpener. The grinding of the blade
// plays on its own looping source while shavings are being thrown and stops
// when they stop. The source is muted while sound is off and follows the
// sound switch.
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "toys/toy_kit/source_mute.hpp"

namespace Game_48 {

class ShavingSound : public engine::Component {
  PL_COMPONENT(ShavingSound)

 public:
  /// The shavings.
  engine::Ref<engine::ParticleSystem> shavings;
  /// The grinding loop.
  engine::Ref<engine::AudioSource> audioSource;

  /// Mutes the source to the sound setting and follows its changes.
  void Start() override;
  /// Plays while the shavings are emitted, pauses when they are not.
  void Update() override;
  /// Stops following the sound setting.
  void OnDestroy() override;

 private:
  toy_kit::SourceMute mute_;

  PL_FIELDS(shavings, audioSource)
};

}  // namespace Game_48
