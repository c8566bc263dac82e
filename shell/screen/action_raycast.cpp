// Action_Raycast: the shared tap ray cast.
#include "shell/screen/action_raycast.hpp"

#include "platform/graphics/camera.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/ui/event_system.hpp"

#include <stdexcept>

namespace TesselBase::Base::GamePlay {
namespace {
// A ready-made JSON value for FieldVisitor.
struct JsonField {
  nlohmann::json value;
  nlohmann::json FieldsJson() const { return value; }
};
}  // namespace

void Action_Raycast::Raycast_Check(std::function<void(const engine::RaycastHitInfo&)> actionCallback) {
  if (engine::EventSystem::IsPointerOverGameObject()) {
    engine::Log::Info("ahihi");
    return;
  }
  engine::Camera* cam = engine::Camera::main();
  if (!cam) throw std::runtime_error("Action_Raycast: there is no main camera");
  // Stored before the cast, so last_ray changes on a miss too; a pointer over the user interface
  // returns earlier and leaves it as it was.
  _ray = cam->ScreenPointToRay(engine::Input::MousePosition());
  if (engine::Physics::Raycast(_ray, m_Distance_Check, m_layerCheck, &_raycasthit)) {
    // Taken before the callback runs, since the callback may destroy the object and leave the raw
    // pointer in _raycasthit dangling.
    hit_object_ = _raycasthit.game_object;
    engine::Log::Info("ahihi 1");
    // The callback receives a reference to the member, so a nested Raycast_Check that hits would
    // change the hit it is still reading.
    actionCallback(_raycasthit);
  }
}

// The hit and the ray are assembled as JSON by hand and wrapped in JsonField, whose FieldsJson
// hands the visitor the finished value.
void Action_Raycast::VisitFields(engine::FieldVisitor& v) const {
  v.Field("m_Distance_Check", m_Distance_Check);
  v.Field("m_layerCheck", m_layerCheck);
  // The hit's pointers may outlive their objects: the dump names the object through a Ref.
  v.Field("_raycasthit", JsonField{{{"point", engine::FieldToJson(_raycasthit.point)},
                                    {"normal", engine::FieldToJson(_raycasthit.normal)},
                                    {"distance", _raycasthit.distance},
                                    {"game_object", engine::RefToJson(hit_object_.get())}}});
  v.Field("_ray", JsonField{{{"origin", engine::FieldToJson(_ray.origin)},
                             {"direction", engine::FieldToJson(_ray.direction)}}});
}

}  // namespace TesselBase::Base::GamePlay
