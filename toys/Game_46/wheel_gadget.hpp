// WheelGadget: what the fidget cube's wheels share (ButtonRotate, the dial,
// and FidgetCube_Gear, a gear). A press takes the screen position of the
// wheel's centre object; while held, circling the finger turns the centre's
// parent about its local z by the accumulated finger angle (see wheel_drag),
// times `direction`, and the own source rolls while the finger moves and
// pauses 0.1 s after it rests. The release runs one last drag step.
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

namespace Game_46 {

class WheelGadget : public engine::Component {
 public:
  /// Own source: the rolling sound.
  engine::Ref<engine::AudioSource> audioSource;
  /// Accumulated wheel angle, degrees (clockwise circling adds).
  float wheelAngle = 0;
  /// Sign applied to the turn.
  int direction = 1;

  /// While held: a drag step; otherwise the rolling sound is paused.
  void Update() override;
  /// A press: takes the centre and the finger's angle.
  void Action();
  /// The release: one last drag step.
  void DeAction();
  /// One drag step with the pointer as it is now.
  void OnDrag();

  bool is_check() const { return isCheck; }
  /// Turns the wheel to `wheelAngle` (the gear train sets a driven gear's angle this way).
  void ApplyAngle();

 protected:
  WheelGadget() = default;
  WheelGadget(const WheelGadget&) = default;
  /// The object whose parent turns (its screen position is the wheel's centre).
  virtual engine::Transform* Center() const = 0;
  /// Whether the turn keeps the parent's local y angle (else it is forced to 0).
  virtual bool KeepsParentY() const = 0;

  engine::Vec2 mousePos{0};
  engine::Vec2 centerPoint{0};
  float wheelPrevAngle = 0;
  bool isCheck = false;
  float timeSound = 0.1f;
  // Declared by the wheels' original design; no step reads them.
  bool wheelBeingHeld = false;
  float wheelReleasedSpeed = 200.0f;
  float maximumSteeringAngle = 200.0f;
};

}  // namespace Game_46
