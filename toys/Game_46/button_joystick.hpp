// ButtonJoystick: a stick that points at the finger while held and springs
// back to its rest pose on release (0.1 s, in-out flash ease) with a click,
// then one short vibration. The finger is taken as a point 3.5 units nearer
// the camera than the stick, so the stick leans towards it.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

namespace Game_46 {

class ButtonJoystick : public engine::Component {
  PL_COMPONENT(ButtonJoystick)

 public:
  /// Click on the shared source at the release.
  engine::AudioClipPtr clip;

  /// Takes its transform, the main camera and the rest pose.
  void Awake() override;
  /// While held: follows the finger; at the release, springs back.
  void Update() override;
  /// The stick is taken.
  void Action();
  /// The stick is let go (without springing back when the release was not seen first).
  void DeAction();

  bool is_interactive() const { return isInteractive; }
  engine::Quat rotation_start() const { return rotationStart; }

 private:
  engine::Ref<engine::Camera> _mainCamera;
  bool isInteractive = false;
  engine::Ref<engine::Transform> thisTrans;
  engine::Ref<engine::Transform> transCamera;
  engine::Quat rotationStart{1, 0, 0, 0};

  PL_FIELDS(_mainCamera, isInteractive, thisTrans, transCamera, rotationStart, clip)
  PL_OPERATIONS(Action, DeAction)
};

}  // namespace Game_46
