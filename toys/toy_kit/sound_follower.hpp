// SoundFollower: the sound rule for a toy's own audio sources as a component.
// At start it mutes its sources to the opposite of the sound setting and then
// follows OnSoundChange (which runs while IsSoundOn still reads the old
// value, so mute is set equal to it); it unsubscribes when destroyed. The
// sources are the ones listed, plus every source under `root` when set.
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <vector>

namespace toy_kit {

class SoundFollower : public engine::Component {
  PL_COMPONENT(SoundFollower)

 public:
  /// Sources muted with the sound setting.
  std::vector<engine::Ref<engine::AudioSource>> sources;
  /// When set, every source under this object (inactive ones included) is muted too.
  engine::Ref<engine::Transform> root;

  /// Mutes to the setting and subscribes to its changes.
  void Start() override;
  /// Unsubscribes.
  void OnDestroy() override;

 private:
  void OnSoundChange();
  void SetMute(bool mute);
  bool subscribed_ = false;

  PL_FIELDS(sources, root)
};

}  // namespace toy_kit
