/*
 * Plays one-shot clips only while the settings report sound on, and ties a list of audio sources
 * to the settings' sound change event. Follow sets up that subscription and Stop removes it, with
 * subscribed_ telling whether listener_ is in use.
 */
#include "toys/pop_effect/source_mute.hpp"

namespace pop_effect {

void PlayIfSoundOn(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (source && clip && settings && settings->IsSoundOn()) source->PlayOneShot(clip);
}

void SourceMute::Follow(std::vector<engine::Ref<engine::AudioSource>> sources) {
  // Stop runs before listener_ is overwritten, otherwise the earlier listener could no longer be
  // removed.
  Stop();
  sources_ = std::move(sources);
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (!settings) return;
  for (auto& s : sources_)
    if (s) s->SetMute(!settings->IsSoundOn());
  settings_ = settings;
  listener_ = settings->OnSoundChange.Add([this] {
    GameSettingMgr* mgr = settings_.get();
    if (!mgr) return;
    for (auto& s : sources_)
      if (s) s->SetMute(mgr->IsSoundOn());
  });
  subscribed_ = true;
}

void SourceMute::Stop() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (GameSettingMgr* mgr = settings_.get()) mgr->OnSoundChange.Remove(listener_);
}

}  // namespace pop_effect
