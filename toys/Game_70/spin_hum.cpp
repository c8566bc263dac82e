// SpinHum: measured spin to whirr volume and pitch.
#include "toys/Game_70/spin_hum.hpp"

#include "platform/time/time.hpp"

#include <algorithm>

namespace Game_70 {

void SpinHum::Start() {
  // Without this the first Update would measure a turn from the default rotation.
  if (piece) last_ = piece->local_rotation();
  if (audioSource) {
    audioSource->SetLoop(true);
    audioSource->SetVolume(0);
  }
  mute_.Follow({audioSource});
}

void SpinHum::OnDestroy() { mute_.Stop(); }

void SpinHum::Update() {
  const float dt = engine::Time::DeltaTime();
  // A frame with no time would divide by zero; last_ stays, so the turn counts in the next
  // measured frame.
  if (!piece || !audioSource || dt <= 0) return;
  const engine::Quat now = piece->local_rotation();
  spin_ = engine::math::Angle(last_, now) / dt;
  last_ = now;
  const float level = std::clamp(spin_ / fullSpeed, 0.0f, 1.0f);
  if (level <= 0.001f) {
    if (audioSource->is_playing()) audioSource->Stop();
    return;
  }
  if (!audioSource->is_playing()) audioSource->Play();
  // Volume runs from just above 0.15 to 0.9; at half speed it is 0.525 and pitch 0.925.
  audioSource->SetVolume(0.15f + 0.75f * level);
  audioSource->SetPitch(0.7f + 0.45f * level);
}

}  // namespace Game_70
