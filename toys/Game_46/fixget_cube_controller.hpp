// FixgetCubeController: the fidget cube's scene controller. A press that is
// not over the user interface casts a ray from the main camera; an object
// tagged "Item" is a gadget and receives the message "Action" at once and
// "DeAction" at the release. Any other press turns the whole cube while the
// finger moves: each frame by `speedRotate` degrees split over the world x
// and y axes by the finger's direction of travel, whatever its speed.
//
// The gadgets click on this controller's `audioSource`. It and every audio
// source under the cube (the gadgets' own) are muted while sound is off and
// follow the sound switch.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/render/material_data.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "toys/toy_kit/source_mute.hpp"

#include <cstdint>

namespace Game_46 {

class FixgetCubeController : public TesselBase::Base::DesignPattern::SingletonComponent<FixgetCubeController> {
  PL_COMPONENT(FixgetCubeController)

 public:
  /// Degrees the cube turns per frame while dragged (split over the two axes).
  float speedRotate = 2.0f;
  /// Maximum length of the touch ray (world units).
  float rangeCheck = 10.0f;
  /// Layers of the gadgets (and of the cube body, which blocks the gadgets behind it).
  uint32_t layerCheck = 0;
  /// Camera of the touch ray.
  engine::Ref<engine::Camera> mainCamera;
  /// The cube that turns.
  engine::Ref<engine::Transform> fixgetTrans;
  /// Shared source on which the gadgets click.
  engine::Ref<engine::AudioSource> audioSource;
  /// Whether presses off the gadgets turn the cube.
  bool useRotate = true;
  /// The cube's material; its main texture is the skin.
  engine::MaterialPtr _mainMaterials;

  /// Mutes the shared source and the gadgets' own to the sound setting and follows its changes.
  void Start() override;
  /// The press, drag and release steps.
  void Update() override;
  /// Stops following the sound setting.
  void OnDestroy() override;

  /// Sets the skin: the main texture of the shared cube material (every object using it changes).
  void ChangeTexture2D(engine::TexturePtr texture2D);

  bool is_rotate() const { return isRotate; }
  bool is_check() const { return isCheck; }
  engine::Transform* now_action() const { return nowAction.get(); }

 private:
  void UserInput();
  void ControlFixget();

  bool isRotate = false;
  engine::Vec3 posStart{0};
  bool isCheck = false;
  engine::Ref<engine::Transform> nowAction;
  toy_kit::SourceMute mute_;

  PL_FIELDS(speedRotate, rangeCheck, layerCheck, mainCamera, fixgetTrans, isRotate, posStart, isCheck, nowAction,
            audioSource, useRotate, _mainMaterials)
};

}  // namespace Game_46
