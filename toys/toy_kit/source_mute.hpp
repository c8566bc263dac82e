// SourceMute: the settings rule for a toy's own audio sources. Follow mutes
// the sources to the opposite of IsSoundOn and, on every OnSoundChange, sets
// mute equal to IsSoundOn as read inside the handler (still the value from
// before the flip, i.e. the opposite of the new setting). The controller
// that owns it calls Stop when destroyed; a copy starts unsubscribed.
#pragma once

#include "core/settings/game_setting_mgr.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/ref.hpp"

#include <vector>

namespace toy_kit {

class SourceMute {
 public:
  SourceMute() = default;
  SourceMute(const SourceMute&) {}
  SourceMute& operator=(const SourceMute&) = delete;
  ~SourceMute() { Stop(); }

  /// Mutes `sources` to the sound setting and follows its changes; without a settings manager nothing.
  void Follow(std::vector<engine::Ref<engine::AudioSource>> sources);
  /// Unsubscribes (safe to call more than once).
  void Stop();

 private:
  std::vector<engine::Ref<engine::AudioSource>> sources_;
  GameSettingMgr::SoundChangeEvent::ListenerType listener_;
  engine::Ref<GameSettingMgr> settings_;
  bool subscribed_ = false;
};

}  // namespace toy_kit
