/*
 * Ties a list of audio sources to the sound setting through one subscription at a time.
 */
#include "toys/toy_kit/source_mute.hpp"

namespace toy_kit {

void SourceMute::Follow(std::vector<engine::Ref<engine::AudioSource>> sources) {
  // Ends an earlier subscription, so a repeated Follow does not leave two handlers.
  Stop();
  sources_ = std::move(sources);
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (!settings) return;
  for (auto& s : sources_)
    if (s) s->SetMute(!settings->IsSoundOn());
  settings_ = settings;
  // The handler captures `this`, so it must be removed before the object dies.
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

}  // namespace toy_kit
