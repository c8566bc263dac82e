// CrocodileController: the crocodile tooth game. Each game one tooth, chosen
// at random, is bad. A tap presses the tooth under it down; the bad one
// makes the jaw snap shut with a bite, and a game also ends once every other
// tooth has been pressed. Three seconds after either ending the teeth come
// back up, the jaw reopens and a new bad tooth is chosen.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "toys/toy_kit/source_mute.hpp"

#include <cstdint>
#include <vector>

namespace Game_50 {

class Tooth;

class CrocodileController : public TesselBase::Base::DesignPattern::SingletonComponent<CrocodileController> {
  PL_COMPONENT(CrocodileController)

 public:
  /// Source of the tooth and bite sounds (muted while sound is off).
  engine::Ref<engine::AudioSource> audioSource;
  /// Camera of the pointer ray.
  engine::Ref<engine::Camera> mainCamera;
  /// Every tooth.
  std::vector<engine::Ref<Tooth>> tooths;
  /// Maximum ray length (world units).
  float rangeCheck = 100.0f;
  /// Layers of the teeth.
  uint32_t layerCheck = 0;
  /// Click of a pressed tooth.
  engine::AudioClipPtr audioTooth;
  /// The bite.
  engine::AudioClipPtr audioBite;
  /// The jaw that snaps shut.
  engine::Ref<engine::Transform> _crocodileTrans;
  /// Euler angles of the closed jaw.
  engine::Vec3 biteAngle{0};

  /// Records the open jaw's angles and starts the first game.
  void Awake() override;
  /// Mutes the source to the sound setting and follows its changes.
  void Start() override;
  /// While the game is open: a press that went down on a tooth presses it.
  void Update() override;
  /// Unsubscribes from the settings.
  void OnDestroy() override;

  /// New game: a random bad tooth, every tooth up, the jaw open.
  void OnReset();
  /// A pressed tooth is down: click, and schedule the reset once every safe tooth is pressed.
  void PlayAudioTooth();
  /// The bad tooth is down: the jaw snaps shut (0.1 s), bites, and the game resets 3 s later.
  void Bite();

  bool is_complete() const { return isComplete; }
  int number_touch() const { return numberTouch; }
  engine::Vec3 default_angle() const { return defaultAngle; }

 private:
  engine::Vec3 defaultAngle{0};
  bool isComplete = false;
  int numberTouch = 0;
  toy_kit::SourceMute mute_;

  PL_FIELDS(audioSource, mainCamera, tooths, rangeCheck, layerCheck, audioTooth, audioBite, _crocodileTrans,
            defaultAngle, biteAngle, isComplete, numberTouch)
  PL_OPERATIONS(OnReset, PlayAudioTooth, Bite)
};

}  // namespace Game_50
