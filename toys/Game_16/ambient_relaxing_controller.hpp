// AmbientRelaxingController: the ambient sound mixer. Seven looped layers
// (sea, rain, fire, river, birds, starry shimmer, keyboard typing) play from
// the moment the scene opens; each slider's value-changed event runs the
// handler of its layer, which sets that layer's volume to the slider's value
// (0..1) and nothing else.
//
// Sound: the layers' sources follow the sound switch (muted while it is off):
// mute set at start and kept in step through GameSettingMgr::OnSoundChange.
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/slider.hpp"

namespace Game_16 {

class AmbientRelaxingController : public engine::Component {
  PL_COMPONENT(AmbientRelaxingController)

 public:
  engine::Ref<engine::Slider> slider_Sea;
  engine::Ref<engine::Slider> slider_Rain;
  engine::Ref<engine::Slider> slider_Fire;
  engine::Ref<engine::Slider> slider_River;
  engine::Ref<engine::Slider> slider_Bird;
  engine::Ref<engine::Slider> slider_Star;
  engine::Ref<engine::Slider> slider_Keyboard;
  engine::Ref<engine::AudioSource> audio_Sea;
  engine::Ref<engine::AudioSource> audio_Rain;
  engine::Ref<engine::AudioSource> audio_Fire;
  engine::Ref<engine::AudioSource> audio_River;
  engine::Ref<engine::AudioSource> audio_Bird;
  engine::Ref<engine::AudioSource> audio_Star;
  engine::Ref<engine::AudioSource> audio_Keyboard;

  /// Sets the volume of each layer's source to its slider's value.
  void OnValueChange_Sea();
  void OnValueChange_Star();
  void OnValueChange_Rain();
  void OnValueChange_Fire();
  void OnValueChange_River();
  void OnValueChange_Bird();
  void OnValueChange_Keyboard();

  /// Mutes the layers while sound is off and subscribes to OnSoundChange.
  void Start() override;
  /// Unsubscribes from OnSoundChange.
  void OnDestroy() override;
  /// OnSoundChange handler: IsSoundOn still reads the old value, which is the new mute state.
  void OnSoundChange();

  PL_FIELDS(slider_Sea, slider_Rain, slider_Fire, slider_River, slider_Bird, slider_Star, slider_Keyboard, audio_Sea,
            audio_Rain, audio_Fire, audio_River, audio_Bird, audio_Star, audio_Keyboard)
  PL_OPERATIONS(OnValueChange_Sea, OnValueChange_Star, OnValueChange_Rain, OnValueChange_Fire, OnValueChange_River,
                OnValueChange_Bird, OnValueChange_Keyboard, OnSoundChange)

 private:
  void SetMuteAll(bool mute);
  bool subscribed_ = false;
};

}  // namespace Game_16
