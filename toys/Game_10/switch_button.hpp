// SwitchButton: a flat switch that swaps its renderer between two pictures
// on every "Do_Action" message, clicking through SoundBase each time. No
// lock: rapid taps toggle and click once per tap.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/render/texture_data.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace Tessel::GameAdd::Game_10 {

class SwitchButton : public engine::Component {
  PL_COMPONENT(SwitchButton)

 public:
  engine::Ref<engine::SpriteRenderer> _sprite;  // the renderer whose picture is swapped
  engine::TexturePtr _Sprite_On;                // picture of the "on" state
  engine::TexturePtr _Sprite_Off;               // picture of the "off" state
  engine::AudioClipPtr audioClip;               // click played on every tap

  /// Clicks (while sound is on) and shows the other picture: On when Off is shown, else Off.
  void Do_Action();

  PL_FIELDS(_sprite, _Sprite_On, _Sprite_Off, audioClip)
  PL_OPERATIONS(Do_Action)
};

}  // namespace Tessel::GameAdd::Game_10
