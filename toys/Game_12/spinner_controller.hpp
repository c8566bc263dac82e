// SpinnerController: a fidget spinner seen from the front. A press on the
// arms stops the spin and starts a drag whose swept angle (about the point
// where the camera draws the turning body's centre) and duration give the new
// speed and direction on release; a press on the centre (tag "Spin") carries
// the whole spinner with the finger. The speed is in degrees per second, at
// most kMaxSpeed (a step per frame well under the 60 degrees at which three
// arms seem to turn backwards), and decays on the frame time (see Spin): a
// flick of a few hundred degrees per second stops in about eight seconds.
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

  /// Fastest spin, degrees per second.
  static constexpr float kMaxSpeed = 1440.0f;
  /// Largest turn drawn in one frame, degrees (only frames slower than about 30 fps reach it).
  static constexpr float kMaxStep = 50.0f;
  /// Time constant of the slow-down, seconds.
  static constexpr float kDecaySeconds = 5.0f;
  /// Constant friction, degrees per second per second, that brings a slow spin to rest.
  static constexpr float kFriction = 15.0f;

  /// A spin `seconds` later: the new speed and the angle turned meanwhile (degrees).
  struct SpinStep {
    float speed;
    float angle;
  };
  /// The slow-down of a spin of `speed` degrees per second over `seconds`, integrated exactly.
  static SpinStep Spin(float speed, float seconds);

  /// Current spin, degrees per second.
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
