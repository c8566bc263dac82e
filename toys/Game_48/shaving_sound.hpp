// ShavingSound: scene content of the sharpener. The grinding of the blade
// plays on its own looping source while shavings are being thrown and stops
// when they stop (the scene mutes the source with the sound setting).
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace Game_48 {

class ShavingSound : public engine::Component {
  PL_COMPONENT(ShavingSound)

 public:
  /// The shavings.
  engine::Ref<engine::ParticleSystem> shavings;
  /// The grinding loop.
  engine::Ref<engine::AudioSource> audioSource;

  /// Plays while the shavings are emitted, pauses when they are not.
  void Update() override;

  PL_FIELDS(shavings, audioSource)
};

}  // namespace Game_48
