// AquariumController: the aquarium's controller. A fish enters every second
// from the left or the right edge at a random height; fish leave through the
// "Hole" triggers at both sides into a pool and are reused, oldest first. A
// tap on a fish turns it round to dart away three times faster, with a water
// sound and a buzz.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <cstdint>
#include <vector>

namespace Game_59 {

class AquariumController : public TesselBase::Base::DesignPattern::SingletonComponent<AquariumController> {
  PL_COMPONENT(AquariumController)

 public:
  /// Maximum length of the tap ray.
  float _rangeCheck = 0;
  /// Layers of the fish.
  uint32_t _layerCheck = 0;
  /// Tap sounds; one is picked at random per tap.
  std::vector<engine::AudioClipPtr> audioClip;
  /// Kinds of fish to create (inactive templates, each with a Fish).
  std::vector<engine::Ref<engine::GameObject>> fishPrefabs;

  /// Scene wiring (the scene-set fields).
  void Setup(engine::Transform* right, engine::Transform* left, engine::Camera* camera, engine::AudioSource* source);

  /// Starts CallToSpawn.
  void Awake() override;
  /// The tap.
  void Update() override;

  /// One fish at a spawn point chosen at random, at a random height.
  void SpawnFish();
  /// A fish placed at `pos`: the oldest pooled one, or a new copy of a random kind.
  engine::GameObject* GetPoolling(engine::Vec3 pos);
  /// Deactivates a fish and appends it to the pool unless it is there already.
  void AddPooling(engine::GameObject* objAdd);
  /// SpawnFish, then a second's wait, for ever.
  engine::Routine CallToSpawn();

  const std::vector<engine::Ref<engine::GameObject>>& pool() const { return poollingFish; }
  engine::Transform* right_spawn() const { return posRight.get(); }
  engine::Transform* left_spawn() const { return posLeft.get(); }

 private:
  engine::Ref<engine::Transform> posRight;
  engine::Ref<engine::Transform> posLeft;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<engine::Ref<engine::GameObject>> poollingFish;

  PL_FIELDS(_rangeCheck, _layerCheck, posRight, posLeft, mainCamera, audioSource, audioClip, fishPrefabs, poollingFish)
  PL_OPERATIONS(SpawnFish)
};

}  // namespace Game_59
