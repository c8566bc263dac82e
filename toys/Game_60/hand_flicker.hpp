// HandFlicker: scene content of the fidget hand, the part that reads the
// fingers of the user. Every touch (or the mouse) that lands on a finger of
// the hand takes it: dragged, the finger bends towards the touch; lifted
// after a drag it springs back and wobbles; lifted without a drag it is a
// flick, and the finger swings away from the side it was struck on. A touch
// on the palm sends a wave through all five fingers. Each flick and wave
// plays the flick sound through the shared source (while sound is on) and
// buzzes once (while vibration is on). Touches over the user interface are
// left alone.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "toys/Game_60/fidget_finger.hpp"

#include <cstdint>
#include <vector>

namespace Game_60 {

class HandFlicker : public engine::Component {
  PL_COMPONENT(HandFlicker)

 public:
  /// Pixels a touch must travel before it bends the finger instead of flicking it.
  static constexpr float kDragPixels = 14.0f;

  /// Camera of the touch rays.
  engine::Ref<engine::Camera> camera;
  /// Maximum length of a touch ray (world units).
  float rangeCheck = 100.0f;
  /// Layers of the fingers and the palm.
  uint32_t layerMask = 0;
  /// The five fingers, thumb first, for the palm's wave.
  std::vector<engine::Ref<FidgetFinger>> fingers;
  /// Bend speed of a flick, degrees per second.
  float flickSpeed = 520.0f;
  /// Sound of a flick or wave.
  engine::AudioClipPtr flickClip;

  /// Reads every touch (or the mouse) and drives the fingers.
  void Update() override;

  /// Fingers held by a touch right now.
  int held_count() const { return static_cast<int>(grabs.size()); }

 private:
  struct Grab {
    int id = 0;
    engine::Ref<FidgetFinger> finger;
    engine::Vec2 press{0};
    bool dragged = false;
  };
  void Began(int id, engine::Vec2 pos);
  void Moved(Grab& g, engine::Vec2 pos);
  void Ended(Grab& g);
  void Wave();
  void Feedback();
  /// Signed screen angle (degrees, counter-clockwise) from the finger's rest direction to `pos`.
  float AngleTo(const FidgetFinger& finger, engine::Vec2 pos) const;
  engine::Vec2 Screen(engine::Vec3 world) const;

  std::vector<Grab> grabs;
  std::vector<float> waveDelays;  // seconds until each finger's part of a palm wave

  PL_FIELDS(camera, rangeCheck, layerMask, fingers, flickSpeed, flickClip)
};

}  // namespace Game_60
