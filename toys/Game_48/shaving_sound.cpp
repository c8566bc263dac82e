// ShavingSound: grinding while sharpening.
#include "toys/Game_48/shaving_sound.hpp"

namespace Game_48 {

void ShavingSound::Start() {
  if (audioSource) audioSource->SetLoop(true);
  mute_.Follow({audioSource});
}

void ShavingSound::OnDestroy() { mute_.Stop(); }

void ShavingSound::Update() {
  if (!audioSource || !shavings) return;
  const bool grinding = shavings->is_playing();
  if (grinding && !audioSource->is_playing()) {
    // UnPause resumes a loop paused below, keeping its position; if the source is still silent, as
    // before its first play, Play starts it from the beginning.
    audioSource->UnPause();
    if (!audioSource->is_playing()) audioSource->Play();
  } else if (!grinding && audioSource->is_playing()) {
    audioSource->Pause();
  }
}

}  // namespace Game_48
