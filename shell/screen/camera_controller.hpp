// CameraController: orbits its camera around a target. A horizontal finger
// drag that began outside the user interface turns the camera about the
// world's vertical axis through the target; while nobody drags, the camera
// creeps round on its own by a fixed 0.035 degrees per frame.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

class CameraController : public engine::Component {
  PL_COMPONENT(CameraController)

 public:
  /// The point the camera orbits (scene content).
  engine::Ref<engine::Transform> target;
  /// The camera's own transform, taken at Start.
  engine::Ref<engine::Transform> _thisTrans;
  /// A drag is in progress.
  bool isRotate = false;
  /// Degrees per pixel of drag per second of frame time.
  float speed_ = 2.0f;

  void Start() override;
  /// Touch drag or auto-orbit, once per frame.
  void Update() override;

  PL_FIELDS(target, _thisTrans, isRotate, speed_)
};
