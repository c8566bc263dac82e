// UISplash: keeps its own object (the splash overlay) up for four seconds of
// frame time after it starts, then deactivates it. A paused app does not
// count down.
#pragma once

#include "platform/scene/component.hpp"

class UISplash : public engine::Component {
  PL_COMPONENT(UISplash)

 public:
  /// The splash duration in seconds.
  static constexpr float m_defaultTime = 4.0f;
  /// Seconds left before the splash hides.
  float timecout = m_defaultTime;
  /// Whether the countdown runs.
  bool isCout = true;

  /// Counts down by the frame time; at zero deactivates this object.
  void Update() override;

  PL_FIELDS(m_defaultTime, timecout, isCout)
};
