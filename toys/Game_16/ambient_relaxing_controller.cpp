/*
 * Links each slider to one audio source, and all seven sources to the sound setting. A slider
 * event goes through its layer's handler to Apply, which touches volume alone, so mute and volume
 * stay independent. Start and OnDestroy bracket the settings subscription and share subscribed_ as
 * the record of whether there is one to undo.
 */
#include "toys/Game_16/ambient_relaxing_controller.hpp"

#include "core/settings/game_setting_mgr.hpp"

namespace Game_16 {
namespace {

void Apply(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::AudioSource>& audio) {
  engine::Slider* s = slider.get();
  engine::AudioSource* a = audio.get();
  // Either reference may be empty; the layer then keeps its current volume.
  if (s && a) a->SetVolume(s->value());
}

}  // namespace

void AmbientRelaxingController::OnValueChange_Sea() { Apply(slider_Sea, audio_Sea); }
void AmbientRelaxingController::OnValueChange_Star() { Apply(slider_Star, audio_Star); }
void AmbientRelaxingController::OnValueChange_Rain() { Apply(slider_Rain, audio_Rain); }
void AmbientRelaxingController::OnValueChange_Fire() { Apply(slider_Fire, audio_Fire); }
void AmbientRelaxingController::OnValueChange_River() { Apply(slider_River, audio_River); }
void AmbientRelaxingController::OnValueChange_Bird() { Apply(slider_Bird, audio_Bird); }
void AmbientRelaxingController::OnValueChange_Keyboard() { Apply(slider_Keyboard, audio_Keyboard); }

void AmbientRelaxingController::SetMuteAll(bool mute) {
  for (auto* ref : {&audio_Sea, &audio_Rain, &audio_Fire, &audio_River, &audio_Bird, &audio_Star, &audio_Keyboard})
    if (engine::AudioSource* a = ref->get()) a->SetMute(mute);
}

void AmbientRelaxingController::Start() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  // Without settings nothing is subscribed, and the sources keep the mute state they were built
  // with.
  if (!settings) return;
  SetMuteAll(!settings->IsSoundOn());
  settings->OnSoundChange.Add(this, &AmbientRelaxingController::OnSoundChange);
  subscribed_ = true;
}

void AmbientRelaxingController::OnDestroy() {
  // Start may have returned early, leaving nothing to remove.
  if (!subscribed_) return;
  if (GameSettingMgr* settings = GameSettingMgr::Instance())
    settings->OnSoundChange.Remove(this, &AmbientRelaxingController::OnSoundChange);
  subscribed_ = false;
}

void AmbientRelaxingController::OnSoundChange() {
  if (GameSettingMgr* settings = GameSettingMgr::Instance()) SetMuteAll(settings->IsSoundOn());
}

}  // namespace Game_16
