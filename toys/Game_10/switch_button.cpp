// SwitchButton: the picture swap.
#include "toys/Game_10/switch_button.hpp"

#include "core/settings/sound_base.hpp"

namespace Tessel::GameAdd::Game_10 {

void SwitchButton::Do_Action() {
  // Played before the renderer check, so a switch without a renderer still clicks.
  if (SoundBase* sound = SoundBase::Instance()) sound->Play_Audio_Effect(audioClip);
  if (!_sprite) return;
  // The picture shown is the only state; one that is neither counts as on.
  _sprite->sprite = _sprite->sprite == _Sprite_Off ? _Sprite_On : _Sprite_Off;
}

}  // namespace Tessel::GameAdd::Game_10
