// HammerController: the nail-hammering toy's controller. A tap on a nail
// places the hammer over it and strikes three times (0.05 s down, 0.05 s
// back each), driving the nail in and leaving a flattened head on the board;
// a tap on the bare board gives three plain blows. When every nail is done
// the board slides away to the left, the waiting board slides in from the
// right and the nails come back at new random places. Nail heads are pooled.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/text.hpp"

#include <cstdint>
#include <vector>

namespace Game_42 {

class Rusty;

class HammerController : public TesselBase::Base::DesignPattern::SingletonComponent<HammerController> {
  PL_COMPONENT(HammerController)

 public:
  /// Flattened nail head left on the board after a nail is driven (an inactive template).
  engine::Ref<engine::GameObject> _nailTops;
  /// Source of every blow sound.
  engine::Ref<engine::AudioSource> audioSource;
  /// Blow on the bare board.
  engine::AudioClipPtr audio_Default;
  /// Blows on a nail; entries 2, 1 and 0 are used, in that order.
  std::vector<engine::AudioClipPtr> audioNails;
  /// Counter display.
  engine::Ref<engine::Text> numberText;
  /// Vertical offset from the aimed point to the hammer's position.
  float yAxis = -2.17f;
  /// Maximum length of the tap ray.
  float rangeCheck = 0;
  /// Layers of the board and the nails.
  uint32_t layerCheck = 0;

  /// Scene wiring (the private scene-set fields).
  void Setup(engine::Camera* camera, engine::Transform* hammer, engine::ParticleSystem* effect,
             engine::Transform* currentBG, engine::Transform* nextBG, std::vector<Rusty*> rusties);

  /// Runs the first board change, so the first board slides in and the nails scatter.
  void Awake() override;
  /// The tap: a ray from the camera; a nail or the board starts a blow sequence.
  void Update() override;

  /// Nails driven since the scene opened; writing also shows it in numberText.
  int Number() const { return number; }
  void SetNumber(int value);
  /// Called by a nail when it is done: changes the board once every nail is done.
  void CheckComplete();
  /// One blow sequence of `number` blows; calls itself once per remaining blow.
  void Effect_Hammer(int number, engine::Vec3 posMove, engine::Vec3 posEnd, bool isRusty, engine::Transform* _rusty);
  /// The board change: 0.35 s slide, then heads pooled, boards swapped and nails scattered.
  void OnReset();
  /// A nail head at `pos` under the current board, from the pool (oldest first) or newly made.
  engine::GameObject* GetPool(engine::Vec3 pos);
  /// Deactivates a nail head and appends it to the pool.
  void AddPool(engine::GameObject* obj);

  bool is_tab() const { return isTab; }
  engine::Transform* current_board() const { return _currentBG.get(); }
  engine::Transform* next_board() const { return _nextBG.get(); }
  engine::Transform* hammer() const { return _hammer.get(); }
  const std::vector<engine::Ref<engine::GameObject>>& pool() const { return nailsPools; }
  std::vector<Rusty*> rusties() const;

 private:
  void Impact(int number, engine::Vec3 posMove, engine::Vec3 posEnd, bool isRusty, engine::Ref<engine::Transform> rusty);
  void FinishBoardChange();

  std::vector<engine::Ref<engine::GameObject>> nailsPools;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Transform> _hammer;
  engine::Ref<engine::ParticleSystem> _parEffect;
  int number = 0;
  engine::Ref<engine::Transform> _currentBG;
  engine::Ref<engine::Transform> _nextBG;
  std::vector<engine::Ref<Rusty>> _rusties;
  bool isTab = false;

  PL_FIELDS(_nailTops, nailsPools, mainCamera, _hammer, _parEffect, audioSource, audio_Default, audioNails, numberText,
            number, _currentBG, _nextBG, _rusties, yAxis, isTab, rangeCheck, layerCheck)
  PL_OPERATIONS(OnReset, CheckComplete)
};

}  // namespace Game_42
