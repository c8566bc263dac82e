// ButterController: the butter toy's controller, one per scene. Every frame
// each finger that went down or moved casts a ray from the camera and sends
// "OnHit" to the pat it hits, so several fingers squash pats at once and a
// sliding finger squashes every pat it passes. It counts the pats squashed
// since the scene opened, and one second after the last whole pat is
// squashed it restores them all with fresh pictures.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_11/butter_line.hpp"

#include <cstdint>
#include <vector>

namespace Game_11 {

class ButterController : public TesselBase::Base::DesignPattern::SingletonComponent<ButterController> {
  PL_COMPONENT(ButterController)

 public:
  /// Squish sounds, one drawn at random per squash.
  std::vector<engine::AudioClipPtr> audioClips;
  /// Layers of the pats.
  uint32_t _layerCheck = 0;
  /// Maximum length of a touch ray (world units).
  float _rangeCheck = 100.0f;
  /// Camera of the touch rays.
  engine::Ref<engine::Camera> _mainCamera;
  /// Source of the squish sounds.
  engine::Ref<engine::AudioSource> _audioSource;
  /// The rows, top to bottom.
  std::vector<engine::Ref<ButterLine>> butterLines;
  /// Counter display.
  engine::Ref<engine::Text> _txtShow;
  /// Pats squashed since the scene opened.
  int numberAll = 0;

  /// Restores every pat and recounts the whole ones.
  void Awake() override;
  /// The touch step.
  void Update() override;

  /// Restores every pat with a fresh picture and counts them as whole; the squash count stays.
  void OnReset();
  /// Plays one random clip of audioClips once on _audioSource.
  void Sound_Butter();
  /// One ray per touch that went down or moved this frame (the held mouse when there are no touches).
  void Raycast_On_Phone();
  /// One ray through the screen pixel `position`; "OnHit" to the object hit.
  void Raycast_On_PositionInput(engine::Vec3 position);
  /// The held primary pointer as one ray.
  void Raycast_On_Editor();
  /// The touch step.
  void InputFormUser();
  /// Rays along a pointer's path this frame, from `from` (exclusive, cast the frame before) to `to` (pixels).
  void RaycastAlong(engine::Vec2 from, engine::Vec2 to);

  int NumberAll() const { return numberAll; }
  /// Stores the count and shows it in _txtShow.
  void SetNumberAll(int value);
  int Number_Total() const { return number_Total; }
  /// Stores the number of whole pats; at 0 or less, schedules OnReset 1 s later.
  void SetNumber_Total(int value);

 private:
  engine::RaycastHitInfo rayhit_;
  engine::Ray ray_;
  int number_Total = 0;

  PL_FIELDS(audioClips, _layerCheck, _rangeCheck, _mainCamera, _audioSource, butterLines, rayhit_, ray_, _txtShow,
            numberAll, number_Total)
  PL_OPERATIONS(OnReset, Sound_Butter)
};

}  // namespace Game_11
