// SensoryPinController: a spinning piece driven by a push button. A tap on
// the piece (tag "Item") stops it at once with a buzz. Any other tap presses
// the button with a click and a buzz: it sinks along its local z to 1.7 in
// 0.1 s, the piece gains `_speedAdd` (never above `_maxSpeed`), and the
// button rises back to 1.97 in 0.1 s; taps during the 0.2 s press are
// ignored. Left alone, the spin falls by `_speedDegree` degrees per second
// every second until the piece rests.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <cstdint>

namespace Game_70 {

class SensoryPinController : public engine::Component {
  PL_COMPONENT(SensoryPinController)

 public:
  /// Local z of the button at rest and pressed in.
  static constexpr float kButtonUp = 1.97f;
  static constexpr float kButtonDown = 1.7f;

  /// The push button; it moves along its local z.
  engine::Ref<engine::Transform> _btnTrans;
  /// The spinning piece; it turns about its local z.
  engine::Ref<engine::Transform> _pinTrans;
  /// Plays the click.
  engine::Ref<engine::AudioSource> _audioSource;
  /// The click sound.
  engine::AudioClipPtr _clipClick;
  /// Camera of the tap ray.
  engine::Ref<engine::Camera> _mainCamera;
  /// Maximum length of the tap ray (world units).
  float rangeCheck = 100.0f;
  /// Layers the tap ray can hit.
  uint32_t layerMask = 0;
  /// Highest spin speed, degrees per second.
  float _maxSpeed = 1440.0f;
  /// Spin added by one press, degrees per second.
  float _speedAdd = 360.0f;
  /// Slow-down, degrees per second per second.
  float _speedDegree = 120.0f;

  /// The tap, the turn and the slow-down.
  void Update() override;

  float current_speed() const { return currentSpeed; }
  bool is_pin() const { return isPin; }

 private:
  void Press();

  bool isPin = false;
  float currentSpeed = 0;

  PL_FIELDS(_btnTrans, _pinTrans, _audioSource, _clipClick, _mainCamera, rangeCheck, layerMask, isPin, currentSpeed,
            _maxSpeed, _speedAdd, _speedDegree)
};

}  // namespace Game_70
