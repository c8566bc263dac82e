// ShreddingController: the shredder toy's controller. One object at a time
// waits at the start point; touching it flies it to the holding point above
// the machine, and while the finger stays down it follows the finger over
// the machine (clamped to a rectangle), tumbling slowly. Letting go drops it.
// Once something has shattered, the cycle is cleared 5 seconds later and a
// new object is placed.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <cstdint>
#include <vector>

namespace Game_65 {

class ShreddingController : public TesselBase::Base::DesignPattern::SingletonComponent<ShreddingController> {
  PL_COMPONENT(ShreddingController)

 public:
  /// Plays the one-shot effects.
  engine::Ref<engine::AudioSource> _audioSource;
  /// Camera of the pick ray.
  engine::Ref<engine::Camera> _mainCamera;
  /// Maximum length of the pick ray.
  float _rangeCheck = 100.0f;
  /// Layers the pick ray can hit.
  uint32_t _layerCheck = 0;
  /// Container made for each cycle; the cycle's object and all its pieces live under it.
  engine::Ref<engine::GameObject> _parentTrans;
  /// Pointer pixels to world units per second while dragging.
  float speedMove = 1.0f;
  engine::Ref<engine::Transform> pointStart;
  engine::Ref<engine::Transform> pointDragDefault;
  /// x and z of these two bound the drag area.
  engine::Ref<engine::Transform> pointBotLeft;
  engine::Ref<engine::Transform> pointTopRight;
  /// The shreddable objects; one is drawn at random per cycle.
  std::vector<engine::Ref<engine::GameObject>> shreddingObjs;
  engine::Ref<engine::Transform> _currentShred;
  bool isDrag = false;
  engine::Vec3 mousePosition{0};
  engine::Vec3 rotationVector{0};
  engine::Ref<engine::GameObject> _currentParent;
  /// A cycle has ended and its reset is pending.
  bool IsReset = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Plays `clip` once on _audioSource while sound is on.
  void PlaySoundEffect(const engine::AudioClipPtr& clip);
  /// Waits `time` seconds, clears the cycle (destroying `parent`) and places a new object.
  engine::Routine ResetAfterTime(float time, engine::Ref<engine::GameObject> parent);
  /// Starts ResetAfterTime(5, _currentParent).
  void OnReset();
  /// The per-frame input step.
  void UserInput();

 private:
  void SpawnCycle();

  PL_FIELDS(_audioSource, _mainCamera, _rangeCheck, _layerCheck, _parentTrans, speedMove, pointStart,
            pointDragDefault, pointBotLeft, pointTopRight, shreddingObjs, _currentShred, isDrag, mousePosition,
            rotationVector, _currentParent, IsReset)
  PL_OPERATIONS(OnReset)
};

}  // namespace Game_65
