// ShredObject: on every shreddable object. Inside the machine's zone
// (a trigger tagged "Player") a contact with the blades (a trigger tagged
// "Tool") shatters the object there; the first shattering of a cycle plays
// the demolition sound, vibrates and schedules the reset.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace Game_65 {

class ShredObject : public engine::Component {
  PL_COMPONENT(ShredObject)

 public:
  /// Played when the object shatters.
  engine::AudioClipPtr _clipDemolition;
  /// Inside a trigger tagged "Player".
  bool isMiddle = false;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  PL_FIELDS(_clipDemolition, isMiddle)
};

/// ShredRotate: a turning part of the machine, about its own x axis.
class ShredRotate : public engine::Component {
  PL_COMPONENT(ShredRotate)

 public:
  engine::Ref<engine::Transform> thisTrans;
  /// Degrees per second.
  float _speed = 90.0f;

  void Start() override;
  void Update() override;

 private:
  PL_FIELDS(thisTrans, _speed)
};

/// ShredGround: marks the ground under the machine.
class ShredGround : public engine::Component {
  PL_COMPONENT(ShredGround)
};

}  // namespace Game_65
