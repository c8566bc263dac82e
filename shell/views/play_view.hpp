// PlayView: the in-game overlay over every toy, with round Home, Sound and
// Vibration buttons. Sound and Vibration flip the persisted switches and show
// the matching icon; Home goes back to the start view, reports the minutes
// played and loads the home scene.
#pragma once

#include "shell/views/base_view.hpp"

#include "platform/scene/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"

class PlayView : public BaseView {
  PL_COMPONENT(PlayView)

 public:
  engine::Ref<engine::Button> btn_Home;
  engine::Ref<engine::Button> btn_Vibration;
  engine::Ref<engine::Button> btn_Sound;
  engine::Sprite _sprite_Sound_On;
  engine::Sprite _sprite_Sound_Off;
  engine::Sprite _sprite_Vibration_On;
  engine::Sprite _sprite_Vibration_Off;
  engine::Ref<engine::Image> _iconSound;
  engine::Ref<engine::Image> _iconVibration;

  /// Attaches the three button handlers.
  void Start() override;
  /// The phone's back key (Escape on the desktop) goes home, once per showing.
  void Update() override;
  /// Shows the icons of the current switches.
  void On_Setup(const std::shared_ptr<ParamView>& param) override;

  /// Home: switch to StartView, send the play time in minutes, load scene 1.
  void OnClickHome();
  /// Flips the sound switch and its icon.
  void OnClickSound();
  /// Flips the vibration switch and its icon.
  void OnClickVibration();

  PL_FIELDS(viewIndex, baseViewAnimation, btn_Home, btn_Vibration, btn_Sound, _sprite_Sound_On, _sprite_Sound_Off,
            _sprite_Vibration_On, _sprite_Vibration_Off, _iconSound, _iconVibration)
  PL_OPERATIONS(OnClickHome, OnClickSound, OnClickVibration)

 private:
  void ShowSoundIcon(bool on);
  void ShowVibrationIcon(bool on);
  bool back_taken_ = false;  // the back key already went home during this showing
};
