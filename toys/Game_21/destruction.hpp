// destruction: a breakable object with prepared chunks. Crushing hides the
// intact model, shows the chunks and flings each outwards along its own -z
// with a random spin, shows the effect and plays the crash (sound allowing);
// the object is removed `time` seconds later, its chunks shrinking away over
// the last kShrinkSeconds. A collision with an object
// tagged "Destroyer" or "Pickup" crushes it too. An object bursts once.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/ref.hpp"
#include "toys/toy_kit/source_mute.hpp"

#include <vector>

namespace Game_21 {

class destruction : public engine::Component {
  PL_COMPONENT(destruction)

 public:
  /// Pre-broken pieces, inactive children until the burst; each has a rigid body.
  std::vector<engine::Ref<engine::GameObject>> Chunks;
  /// Shown while intact, hidden at the burst.
  std::vector<engine::Ref<engine::GameObject>> HidingObjs;
  float ExplosionForce = 200;
  float ChunksRotation = 20;
  bool DestroyAftertime = true;
  /// Seconds from the burst to removal.
  float time = 15;
  /// Effect shown at the burst (optional).
  engine::Ref<engine::GameObject> FX;
  bool AutoDestroy = true;
  float AutoDestTime = 2;

  /// Seconds before removal over which the chunks shrink to nothing.
  static constexpr float kShrinkSeconds = 0.4f;

  /// Schedules the automatic burst, varies the crash's pitch and shows the intact parts.
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  /// The burst (once; later calls do nothing).
  void Crushing();
  /// Removes the object.
  void DestructObject();

  bool crushed() const { return crushed_; }

 private:
  bool crushed_ = false;
  toy_kit::SourceMute mute_;  // the crash stops when sound is turned off

  PL_FIELDS(Chunks, HidingObjs, ExplosionForce, ChunksRotation, DestroyAftertime, time, FX, AutoDestroy, AutoDestTime,
            crushed_)
  PL_OPERATIONS(Crushing, DestructObject)
};

}  // namespace Game_21
