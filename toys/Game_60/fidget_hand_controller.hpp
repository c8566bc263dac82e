// FidgetHandController: the fidget-hand scene's controller. It has no
// behaviour of its own: its four fields are set in the scene and read by no
// step, and its input step only asks whether the primary pointer went down.
// What the toy does is its scene content (HandFlicker and FidgetFinger).
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

#include <cstdint>

namespace Game_60 {

class FidgetHandController : public engine::Component {
  PL_COMPONENT(FidgetHandController)

 public:
  /// A ray distance (world units); read by no step.
  float _rangeCheck = 100.0f;
  /// A layer mask; read by no step.
  uint32_t _layerCheck = 0;
  /// The scene's camera; read by no step.
  engine::Ref<engine::Camera> mainCamera;
  /// An audio source; read by no step.
  engine::Ref<engine::AudioSource> audioSource;

  /// Nothing happens at start.
  void Start() override;
  /// Reads whether the primary pointer went down and does nothing with the answer.
  void Update() override;

  PL_FIELDS(_rangeCheck, _layerCheck, mainCamera, audioSource)
};

}  // namespace Game_60
