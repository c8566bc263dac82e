// PoppopController: the pop-it board's controller, on the board's root (the
// object that turns). While the pointer is held it casts a ray from the main
// camera every frame and offers a pop to the bubble hit; once pops of two
// differently named bubbles have completed since the last turn, the board
// turns half a revolution about its vertical axis in 0.25 s, so its back
// faces the camera. Colour buttons recolour the bubble touched last.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace Game_63 {

class PoppopController : public TesselBase::Base::DesignPattern::SingletonComponent<PoppopController> {
  PL_COMPONENT(PoppopController)

 public:
  /// Maximum length of the pointer ray (world units).
  float _rangeCheck = 100.0f;
  /// Layers on which bubbles can be hit.
  uint32_t _layerCheck = 0;
  /// Camera of the pointer ray; its position is the viewpoint of the bubbles' side test.
  engine::Ref<engine::Camera> _mainCamera;
  /// Source of the pop click (muted while sound is off).
  engine::Ref<engine::AudioSource> audioSource;
  /// The pop click.
  engine::AudioClipPtr clipClick;

  /// Mutes the source to the sound setting and follows its changes.
  void Start() override;
  /// Pointer handling: while held, ray cast and pop attempt on the bubble hit.
  void Update() override;
  /// Unsubscribes from the settings.
  void OnDestroy() override;

  /// Plays clipClick once on audioSource (overlapping clicks allowed).
  void PlayAudio();
  /// Recolours the bubble touched last with the colour of `image`; nothing before the first hit.
  void SelectColor(engine::Image* image);
  /// A pop tween of the bubble named `nameCheck` ended: records the name and turns the board
  /// after the second distinct name.
  void OnReset(const std::string& nameCheck);

  int number_of_turns() const { return number; }
  bool can_interactive() const { return canInteractive; }
  const std::vector<std::string>& list_interactive() const { return listInteractive; }
  engine::Transform* current_active() const { return _currentActive.get(); }

 private:
  void OnSoundChange();

  engine::Ray _ray;
  engine::RaycastHitInfo _raycastHit;
  engine::Ref<engine::Transform> _currentActive;
  int number = 0;
  bool canInteractive = true;
  std::vector<std::string> listInteractive;
  bool subscribed_ = false;

  PL_FIELDS(_rangeCheck, _layerCheck, _mainCamera, audioSource, clipClick, _ray, _raycastHit, _currentActive, number,
            canInteractive, listInteractive)
  PL_OPERATIONS(PlayAudio)
};

}  // namespace Game_63
