// SwitchButton3D: a switch whose moving part glides between an "off" and an
// "on" pose in 0.1 s. A "Do_Action" message flips a resting switch (a tap
// while it moves is dropped); the flip clicks through SoundBase as it starts
// and toggles `pointLight` (by that object's own active state) as it ends.
//
// Poses are lerped per axis as plain numbers (no shortest-arc wrap), so
// 350 -> 10 degrees turns the long way. Every switch starts off; the scene
// places the moving part in the off pose.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/ref.hpp"
#include "toys/Game_10/button_state.hpp"

namespace Game_10 {

class SwitchButton3D : public engine::Component {
  PL_COMPONENT(SwitchButton3D)

 public:
  /// Every flip lasts this long.
  static constexpr float kFlipSeconds = 0.1f;

  SwitchButton3D() = default;
  /// Copies keep nowState pointing at their own pose of the same name.
  SwitchButton3D(const SwitchButton3D& other);

  engine::AudioClipPtr audioChangeClip;         // click at the start of a flip; may be empty
  ButtonState stateOn;                          // pose when on
  ButtonState stateOff;                         // pose when off
  const ButtonState* nowState = nullptr;        // &stateOn or &stateOff: where the next flip starts
  engine::Ref<engine::GameObject> pointLight;   // toggled at the end of each flip; may be empty
  engine::Ref<engine::Transform> trans;         // the moving part
  bool isOn = false;                            // switch state
  engine::RoutineHandle nowIe;                  // the flip in progress; empty while idle

  /// Sets nowState to the pose of the current state.
  void Awake() override;
  /// Flips a resting switch towards the other pose; dropped while a flip runs.
  void Do_Action();
  /// The flip routine from nowState to `buttonState` over `timeChange` seconds (runs once started).
  engine::Routine SwitchState(const ButtonState* buttonState, float timeChange);

  /// Dumps the fields in declaration order; nowState as its pose and which one it is.
  void VisitFields(engine::FieldVisitor& v) const override;

  PL_OPERATIONS(Do_Action)
};

}  // namespace Game_10
