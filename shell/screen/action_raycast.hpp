// Action_Raycast: abstract base of toy controllers that pick the 3D object
// under the pointer. Raycast_Check ignores pointers over the user interface,
// casts a ray from the main camera through the pointer, at most
// m_Distance_Check long against the layers of m_layerCheck, and calls back
// with the hit. A derived controller typically calls it when the pointer went
// down:
//
//   class SwitchController : public TesselBase::Base::GamePlay::Action_Raycast {
//     PL_COMPONENT(SwitchController)
//     void Update() override {
//       if (engine::Input::GetMouseButtonDown(0))
//         Raycast_Check([](const engine::RaycastHitInfo& hit) { hit.game_object->SendMessage("Do_Action"); });
//     }
//     PL_FIELDS_WITH_RAYCAST(myField)  // or override VisitFields and call Action_Raycast::VisitFields
//   };
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

#include <cstdint>
#include <functional>

namespace TesselBase::Base::GamePlay {

class Action_Raycast : public engine::Component {
 public:
  /// Maximum ray length in world units (scene content).
  float m_Distance_Check = 100.0f;
  /// Layers the ray can hit (scene content).
  uint32_t m_layerCheck = engine::kDefaultRaycastMask;

  /// Casts from the main camera through the pointer and calls `actionCallback` with the hit, if any.
  /// Logs "ahihi" and does nothing while the pointer is over the user interface.
  /// Throws std::bad_function_call when something is hit and `actionCallback` is empty.
  virtual void Raycast_Check(std::function<void(const engine::RaycastHitInfo&)> actionCallback);

  /// The last hit (valid after a Raycast_Check that hit).
  const engine::RaycastHitInfo& last_hit() const { return _raycasthit; }
  /// The last ray cast.
  const engine::Ray& last_ray() const { return _ray; }

  /// Dumps the four ray-cast fields; derived classes that declare their own fields call it first.
  void VisitFields(engine::FieldVisitor& v) const override;

 protected:
  Action_Raycast() = default;
  Action_Raycast(const Action_Raycast&) = default;

  engine::RaycastHitInfo _raycasthit;
  engine::Ray _ray;

 private:
  engine::Ref<engine::GameObject> hit_object_;  // _raycasthit.game_object, read safely in dumps
};

}  // namespace TesselBase::Base::GamePlay

/// PL_FIELDS for classes derived from Action_Raycast: the base's fields first, then the listed ones.
#define PL_FIELDS_WITH_RAYCAST(...)                                   \
 public:                                                              \
  void VisitFields(::engine::FieldVisitor& v_) const override {       \
    ::TesselBase::Base::GamePlay::Action_Raycast::VisitFields(v_);    \
    PL_FOR_EACH(PL_FIELD_VISIT_, __VA_ARGS__)                         \
  }                                                                   \
                                                                      \
 private:
