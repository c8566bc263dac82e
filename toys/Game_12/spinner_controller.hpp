// SpinnerController: a fidget spinner seen from the front. A press on the
// arms stops the spin and starts a drag whose swept angle (about the screen
// point with the pixel coordinates of the turning body's world x and y) and
// duration give the new speed and direction on release; a press on the
// centre (tag "Spin") carries the whole spinner with the finger. The speed is
// in degrees per frame and drops by a third of the frame time every frame.
// The toy makes no sound and no vibration.
#pragma once

#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <cstdint>

namespace Game_12 {

class SpinnerController : public engine::Component {
  PL_COMPONENT(SpinnerController)

 public:
  /// Sign of the spin: +1, -1, or 0 after a drag that swept no angle.
  int direction = 1;
  /// Maximum length of the grab ray (world units).
  float _rangeCheck = 25.0f;
  /// Layers that can be grabbed.
  uint32_t _layerCheck = 0;
  /// Camera of the grab ray and of the carry.
  engine::Ref<engine::Camera> _cameraMain;
  /// The turning body (the arms).
  engine::Ref<engine::Transform> m_tran_Spinner;

  /// Takes its own transform as the one carried.
  void Awake() override;
  /// Grab on press, drag or carry while held, release, then the spin.
  void Update() override;
  /// Does nothing (colour buttons of a scene may call it).
  void SetColor(int colorType);

  /// Current spin, degrees per frame.
  float rotate_speed() const { return _rotateSpeed; }
  float angle_rotate() const { return angleRotate_; }
  float time_click() const { return timeClick; }
  bool is_click_spinner() const { return isClickSpinner; }
  bool is_click_mid() const { return isClickMid; }

 private:
  void RaycastCheck(engine::Vec3 positionCheck);
  void AngleCheck();
  void OnMoveSpin();
  void OnReset();
  void Spinner_Rotate();

  float _rotateSpeed = 0;
  float angleRotate_ = 0;
  engine::RaycastHitInfo _raycasthit;
  bool isClickSpinner = false;
  bool isClickMid = false;
  engine::Ref<engine::Transform> trans;
  engine::Vec3 previousPos{0};
  float timeClick = 0;

  PL_FIELDS(_rotateSpeed, direction, _rangeCheck, _layerCheck, _cameraMain, m_tran_Spinner, angleRotate_, _raycasthit,
            isClickSpinner, isClickMid, trans, previousPos, timeClick)
};

}  // namespace Game_12
