// BarBounce: the look of a struck bar. On OnAction (sent to the bar together
// with the note) the bar dips under the mallet, springs back with a small
// damped wobble and glows for a moment. Purely visual: no sound, no state
// that the toy reads.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"

namespace Game_51 {

class BarBounce : public engine::Component {
  PL_COMPONENT(BarBounce)

 public:
  float depth = 0.06f;      // world units the bar dips at first
  float duration = 0.45f;   // seconds of the wobble
  float glow = 0.5f;        // emission right after the strike

  /// Starts the dip and glow again from the bar's rest pose.
  void OnAction();
  void Start() override;
  void Update() override;

  PL_FIELDS(depth, duration, glow, rest_, time_)
  PL_OPERATIONS(OnAction)

 private:
  void Apply(float t);
  engine::Vec3 rest_{0};
  float time_ = -1;  // seconds since the strike; negative while at rest
  bool has_rest_ = false;
};

}  // namespace Game_51
