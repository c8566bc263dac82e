// SoundBase: plays short effect clips once on one shared audio source,
// overlapping whatever already plays there, and only while sound is on.
//
//   SoundBase::Instance()->Play_Audio_Effect(clip);
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/ref.hpp"

class SoundBase : public TesselBase::Base::DesignPattern::SingletonComponent<SoundBase> {
  PL_COMPONENT(SoundBase)

 public:
  /// Plays `clip` once on the shared source when GameSettingMgr says sound is on; otherwise nothing.
  /// Also nothing (with an error logged) when the settings manager or the source is missing.
  void Play_Audio_Effect(engine::AudioClipPtr clip);

  /// Sets the shared audio source (scene content).
  void SetAudioSource(engine::AudioSource* source) { m_audioSource = source; }
  engine::AudioSource* audio_source() const { return m_audioSource.get(); }

 private:
  engine::Ref<engine::AudioSource> m_audioSource;

  PL_FIELDS(m_audioSource)
};
