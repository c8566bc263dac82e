// BeanPeaScript: the pea pod toy's controller. A finger held still on a pod
// squeezes it further every frame (speedChange per second); moving it 10
// pixels or more re-aims, and reaching another pod lets the held ones spring
// back and starts the new one from 0; lifting the finger lets them all
// spring back. Plays one of its pop clips, picked at random, per pop.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/ref.hpp"
#include "toys/toy_kit/source_mute.hpp"

#include <cstdint>
#include <vector>

namespace Game_71 {

class PeaScript;

class BeanPeaScript : public TesselBase::Base::DesignPattern::SingletonComponent<BeanPeaScript> {
  PL_COMPONENT(BeanPeaScript)

 public:
  /// Source of the pop sounds (muted while sound is off).
  engine::Ref<engine::AudioSource> _audioSource;
  /// Pop sounds; one is picked at random per pop.
  std::vector<engine::AudioClipPtr> _clipClick;
  /// Camera of the pointer ray.
  engine::Ref<engine::Camera> _mainCamera;
  /// Maximum length of the pointer ray (world units).
  float rangeCheck = 100.0f;
  /// Layers on which pods can be hit.
  uint32_t layerCheck = 0;
  /// Squeeze gained per second of holding still.
  float speedChange = 1.0f;

  /// Mutes the source to the sound setting and follows its changes.
  void Start() override;
  /// UserClick().
  void Update() override;
  /// Unsubscribes from the settings.
  void OnDestroy() override;

  /// Pointer handling of one frame (see the header comment).
  void UserClick();
  /// Plays one clip of _clipClick, chosen uniformly at random, once on _audioSource.
  void PlayAudio();

  const std::vector<engine::Ref<PeaScript>>& now_click() const { return _nowClick; }
  const std::vector<float>& now_time_click() const { return nowTimeClick; }

 private:
  PeaScript* PodUnderPointer();
  void ReleaseAll();

  std::vector<engine::Ref<PeaScript>> _nowClick;
  std::vector<float> nowTimeClick;
  engine::Vec3 _posMouse{0};
  toy_kit::SourceMute mute_;

  PL_FIELDS(_audioSource, _clipClick, _mainCamera, rangeCheck, layerCheck, speedChange, _nowClick, nowTimeClick,
            _posMouse)
  PL_OPERATIONS(PlayAudio)
};

}  // namespace Game_71
