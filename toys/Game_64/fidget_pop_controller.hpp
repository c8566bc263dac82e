// FidgetPopController: the rotating pop fidget's controller, on the fidget's
// root. In manual mode a press on a bubble pops it and a drag that starts off
// the bubbles spins the fidget about the vertical axis; in automatic mode a
// held finger pops every bubble it passes, and once every bubble has changed
// since the last turn the fidget turns over by half a revolution on its own.
// Colour buttons recolour every bubble.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "toys/toy_kit/source_mute.hpp"

#include <cstdint>
#include <vector>

namespace engine {
class Image;
}

namespace Game_64 {

class PopCon;

class FidgetPopController : public TesselBase::Base::DesignPattern::SingletonComponent<FidgetPopController> {
  PL_COMPONENT(FidgetPopController)

 public:
  /// Maximum length of the pointer ray (world units).
  float _rangeCheck = 100.0f;
  /// Layers on which bubbles can be hit.
  uint32_t _layerCheck = 0;
  /// Camera of the pointer ray.
  engine::Ref<engine::Camera> _mainCamera;
  /// Source of the pop click (muted while sound is off).
  engine::Ref<engine::AudioSource> audioSource;
  /// The pop click.
  engine::AudioClipPtr clipClick;
  /// Spin speed: degrees per pixel of horizontal drag per second of frame time.
  float speedRotate = 30.0f;
  /// Automatic mode: pops while held and turns over by itself.
  bool _autoRotate = false;
  /// Sound of the turn-over (may be empty).
  engine::AudioClipPtr clipTurn;

  /// Takes the camera's and its own transform and every PopCon below it.
  void Awake() override;
  /// Mutes the source to the sound setting and follows its changes.
  void Start() override;
  /// Pointer handling (see the header comment).
  void Update() override;
  /// Unsubscribes from the settings.
  void OnDestroy() override;

  /// Plays clipClick once on audioSource.
  void PlayAudio();
  /// Recolours every bubble with the colour of `image`.
  void SelectColor(engine::Image* image);
  /// Clears isDone on every bubble.
  void OnReset();
  /// The callback of every pop: in automatic mode, turns the fidget over once every bubble changed.
  void Func_AutoRotate();
  /// One step of the manual spin.
  void Rotate();

  engine::Transform* cam_pos() const { return _camPos.get(); }
  const std::vector<engine::Ref<PopCon>>& bubbles() const { return poppops; }
  bool is_interactive() const { return isInteractive; }
  bool can_interactive() const { return canInteractive; }
  int turn_number() const { return number; }

 private:
  void PopAttempt();

  engine::Ray _ray;
  engine::RaycastHitInfo _raycastHit;
  engine::Ref<engine::Transform> _camPos;
  engine::Ref<engine::Transform> _currentActive;
  engine::Vec3 mousePos{0};
  std::vector<engine::Ref<PopCon>> poppops;
  bool isInteractive = false;
  bool canInteractive = true;
  int number = -1;
  toy_kit::SourceMute mute_;

  PL_FIELDS(_rangeCheck, _layerCheck, _mainCamera, audioSource, clipClick, speedRotate, _ray, _raycastHit, _camPos,
            _currentActive, mousePos, poppops, isInteractive, canInteractive, _autoRotate, number)
  PL_OPERATIONS(PlayAudio, OnReset, Func_AutoRotate)
};

}  // namespace Game_64
