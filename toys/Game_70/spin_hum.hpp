// SpinHum: scene content of the pin spinner. A whirring loop on its own
// source follows how fast the piece turns: silent at rest, louder and a
// little higher as it speeds up. The source is muted while sound is off and
// follows the sound switch.
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

namespace Game_70 {

class SpinHum : public engine::Component {
  PL_COMPONENT(SpinHum)

 public:
  /// The spinning piece.
  engine::Ref<engine::Transform> piece;
  /// The whirr (a loop).
  engine::Ref<engine::AudioSource> audioSource;
  /// Spin (degrees per second) at which the whirr is at full volume.
  float fullSpeed = 1440.0f;

  /// Mutes the source to the sound setting and follows its changes.
  void Start() override;
  /// Measures the spin and sets the whirr.
  void Update() override;
  /// Unsubscribes from the settings.
  void OnDestroy() override;

  float spin() const { return spin_; }

 private:
  void OnSoundChange();

  engine::Quat last_{1, 0, 0, 0};
  float spin_ = 0;
  bool subscribed_ = false;

  PL_FIELDS(piece, audioSource, fullSpeed, spin_)
};

}  // namespace Game_70
