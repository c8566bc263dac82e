// BrokenController: the barrel toy's controller. It places one breakable
// object, drawn at random from the templates, on every spot; a tap buzzes
// (vibration allowing) and sends "Crushing" to the root of a tapped object
// tagged "Pickup". Each burst lowers Number_Total; when it reaches 0 taps
// stop and a fresh set is placed 2 s later.
#pragma once

#include "platform/graphics/camera.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <cstdint>
#include <vector>

namespace Game_21 {

class BrokenController : public engine::Component {
  PL_COMPONENT(BrokenController)

 public:
  /// The controller of the open scene (set at start, cleared when it is destroyed).
  static inline engine::Ref<BrokenController> Instance;

  uint32_t _layerCheck = 0;
  float _rangeCheck = 100;
  engine::Ref<engine::Camera> _mainCamera;
  /// One object is placed on each spot.
  std::vector<engine::Ref<engine::Transform>> _transPoint;
  /// Breakable templates; each spot gets one drawn at random.
  std::vector<engine::Ref<engine::GameObject>> _objCreates;

  /// Seconds from the last burst of a set to the next set.
  static constexpr float kNextSetDelay = 2.0f;

  /// Stores the instance and places the first set.
  void Start() override;
  /// Tap handling while a set is playing.
  void Update() override;
  void OnDestroy() override;

  /// Places a fresh set and accepts taps again; also run by name after a delay.
  void OnReset();

  int Number_Total() const { return number_Total; }
  /// Stores the count; at 0 or less taps stop and OnReset runs 2 s later.
  void SetNumber_Total(int value);
  bool is_play() const { return isPlay; }

 private:
  int number_Total = 0;
  engine::Ray _ray;
  engine::RaycastHitInfo _raycasthit;
  bool isPlay = false;

  PL_FIELDS(_layerCheck, _rangeCheck, _mainCamera, _transPoint, _objCreates, number_Total, _ray, _raycasthit, isPlay)
  PL_OPERATIONS(OnReset)
};

}  // namespace Game_21
