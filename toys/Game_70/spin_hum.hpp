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
#include "toys/toy_kit/source_mute.hpp"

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

  /// Takes the piece's pose, silences the whirr and mutes it to the sound setting.
  void Start() override;
  /// Measures the spin and sets the whirr.
  void Update() override;
  /// Stops following the sound setting.
  void OnDestroy() override;

  float spin() const { return spin_; }

 private:
  engine::Quat last_{1, 0, 0, 0};
  float spin_ = 0;
  toy_kit::SourceMute mute_;

  PL_FIELDS(piece, audioSource, fullSpeed, spin_)
};

}  // namespace Game_70
