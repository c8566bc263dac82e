// Xylophone: one bar of the xylophone. OnAction plays the bar's note once on
// the bar's own audio source (notes may overlap) while sound is on.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "toys/toy_kit/source_mute.hpp"

namespace Game_51 {

class Xylophone : public engine::Component {
  PL_COMPONENT(Xylophone)

 public:
  engine::Ref<engine::AudioSource> audioSource;  // source that plays the note
  engine::AudioClipPtr _audioClip;               // the bar's note

  /// Plays `_audioClip` once on `audioSource` when sound is on; silent otherwise. No vibration.
  void OnAction();
  /// Mutes the source to the sound setting, so a ringing note stops when sound is turned off.
  void Start() override;

  PL_FIELDS(audioSource, _audioClip)
  PL_OPERATIONS(OnAction)

 private:
  toy_kit::SourceMute mute_;
};

}  // namespace Game_51
