// BuzzerPress: scene content of the fidget cube's buzzer button. It hears
// the same "Action" and "DeAction" messages as the buzzer: the cap sinks
// into its housing while held and a soft electric hum plays on the button's
// own source (while sound is on), so the buzz is heard where the device
// cannot vibrate.
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

namespace Game_46 {

class BuzzerPress : public engine::Component {
  PL_COMPONENT(BuzzerPress)

 public:
  /// The cap that sinks.
  engine::Ref<engine::Transform> cap;
  /// How far the cap sinks along its local z (world units).
  float depth = 0.06f;
  /// The hum (a loop).
  engine::Ref<engine::AudioSource> audioSource;

  /// Sinks the cap and starts the hum.
  void Action();
  /// Raises the cap and stops the hum.
  void DeAction();

 private:
  bool pressed = false;
  float restZ = 0;  // the cap's local z at rest, taken at the first press
  bool hasRest = false;

  PL_FIELDS(cap, depth, audioSource, pressed, restZ)
  PL_OPERATIONS(Action, DeAction)
};

}  // namespace Game_46
