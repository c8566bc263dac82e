// Feedback rules shared by the toys that play one-shots on a source of their
// own: a clip plays only while sound is on, the device's default short
// vibration fires only while vibration is on. Without a settings manager
// neither happens.
#pragma once

#include "platform/audio/audio_clip.hpp"

namespace engine {
class AudioSource;
}

namespace toy_kit {

/// Plays `clip` once on `source` (overlapping what plays there) when sound is on; nothing for an absent source or clip.
void PlayIfSoundOn(engine::AudioSource* source, const engine::AudioClipPtr& clip);
/// The device's default short vibration when vibration is on.
void VibrateIfOn();

}  // namespace toy_kit
