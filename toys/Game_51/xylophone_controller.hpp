// XylophoneController: plays the bars under the finger. Every frame while the
// pointer is held it casts a ray from the camera through the pointer onto the
// bars' layers; the first bar touched plays, and a bar plays again only after
// the finger has been on a bar with another name or has been lifted. A slide
// across the bars therefore plays each bar once as the finger reaches it.
#pragma once

#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <cstdint>

namespace Game_51 {

/// The last pointer ray, with a dump form.
struct RayRecord : engine::Ray {
  PL_RECORD_FIELDS(origin, direction)
};

/// The last ray-cast hit, with a dump form (the hit object is `_currentSelect` when it played).
struct HitRecord : engine::RaycastHitInfo {
  PL_RECORD_FIELDS(point, normal, distance)
};

class XylophoneController : public engine::Component {
  PL_COMPONENT(XylophoneController)

 public:
  float _rangeCheck = 50.0f;                  // maximum ray length
  uint32_t _layerCheck = 0;                   // layers of the bars
  engine::Ref<engine::Camera> mainCamera;     // camera for the pointer ray
  RayRecord _rayCheck;                        // last pointer ray
  HitRecord _rayHit;                          // last hit
  engine::Ref<engine::Transform> _currentSelect;  // bar played last in this touch; empty between touches

  /// One frame of pointer handling (see the file comment).
  void OnTap();
  void Update() override { OnTap(); }

  PL_FIELDS(_rangeCheck, _layerCheck, mainCamera, _rayCheck, _rayHit, _currentSelect)
  PL_OPERATIONS(OnTap)

 private:
  /// Makes `bar` the selection and strikes it (every OnAction on the bar runs: the note and its bounce).
  void Select(engine::Transform* bar);
};

}  // namespace Game_51
