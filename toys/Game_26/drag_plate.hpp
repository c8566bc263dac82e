// DragPlate: the plate toy's controller. A tap that lands on the target
// area throws a new plate from a fixed start point, with a random rotation,
// towards the tapped spot: half of the throws a plain plate, half a
// breakable one inside its own "Parent" container. Every plate (with its
// container and, later, its shards) is removed 5 s after the throw.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/ref.hpp"
#include "toys/toy_kit/source_mute.hpp"

#include <cstdint>
#include <vector>

namespace Game_26 {

class DragPlate : public TesselBase::Base::DesignPattern::SingletonComponent<DragPlate> {
  PL_COMPONENT(DragPlate)

 public:
  /// Plates thrown without a container.
  std::vector<engine::Ref<engine::GameObject>> lstPlates;
  /// Breakable plates, thrown inside a container.
  std::vector<engine::Ref<engine::GameObject>> lstPlatesShredd;
  /// Where every plate is created.
  engine::Vec3 posStart{0};
  /// Throw strength factor.
  float speed = 1;
  engine::Ref<engine::Camera> mainCamera;
  uint32_t layerCheck = 0;
  float rangeCheck = 100;
  /// Plays its own clip as the smash sound.
  engine::Ref<engine::AudioSource> audioSource;

  /// Seconds from a throw to the plate's removal.
  static constexpr float kLifetime = 5.0f;

  /// Mutes the source to the sound setting and follows it.
  void Start() override;
  /// A tap throws a plate.
  void Update() override;

  /// Plays the source's clip once, as a one-shot, while sound is on.
  void PlaySound();
  /// The throw: ray cast, choice of plate, push towards the hit point.
  void Drag();

  int thrown() const { return thrown_; }

 private:
  void Push(engine::GameObject* plate);

  engine::Ray ray;
  engine::RaycastHitInfo raycastHit;
  int thrown_ = 0;
  toy_kit::SourceMute mute_;

  PL_FIELDS(lstPlates, lstPlatesShredd, posStart, speed, ray, raycastHit, mainCamera, layerCheck, rangeCheck,
            audioSource, thrown_)
  PL_OPERATIONS(PlaySound, Drag)
};

}  // namespace Game_26
