// FidgetFinger: one soft silicone finger of the fidget hand, a chain of
// joints that bends sideways in the screen plane (about each joint's local
// z, counter-clockwise positive) as one damped spring. Held, it follows the
// angle it is given; let go or flicked, it swings back and forth and comes
// to rest. The bend is spread over the joints, more towards the tip.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <vector>

namespace Game_60 {

class FidgetFinger : public engine::Component {
  PL_COMPONENT(FidgetFinger)

 public:
  /// The joints from the knuckle to the tip; each turns about its local z.
  std::vector<engine::Ref<engine::Transform>> joints;
  /// Spring stiffness (1/s^2) and damping (1/s) of the bend.
  float stiffness = 160.0f;
  float damping = 5.0f;
  /// Largest bend either way, degrees.
  float maxBend = 55.0f;

  /// Takes the rest poses of the joints.
  void Start() override;
  /// Follows the held angle, or swings freely.
  void Update() override;

  /// Taken by a finger: from now on the bend follows Hold.
  void Grab();
  /// The bend to follow while held (clamped to maxBend).
  void Hold(float degrees);
  /// Let go: swings from where it is with the speed it was moving at.
  void Release();
  /// A flick: the bend speed changes by `degrees_per_second` at once.
  void Flick(float degrees_per_second);

  float bend() const { return angle; }
  float bend_speed() const { return velocity; }
  bool held() const { return isHeld; }

 private:
  void Apply();

  std::vector<float> restZ;
  float angle = 0;
  float velocity = 0;
  float target = 0;
  bool isHeld = false;

  PL_FIELDS(joints, stiffness, damping, maxBend, angle, velocity, target, isHeld)
};

}  // namespace Game_60
