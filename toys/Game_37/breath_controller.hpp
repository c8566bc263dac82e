// BreathController: the paced-breathing loop. A picture grows for 3.5 s
// while the caption reads "Breath In" and shrinks for 6.5 s under
// "Breath Out", forever; each phase opens with its sound (while sound is on)
// and a short vibration (while vibration is on). Takes no input.
//
// The own audio source follows the sound switch as every toy source does:
// muted at start to !IsSoundOn and kept in step through OnSoundChange, so a
// long breath tone that is already sounding falls silent when the user turns
// sound off.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace Game_37 {

class BreathController : public engine::Component {
  PL_COMPONENT(BreathController)

 public:
  /// Seconds of the breathing-in phase.
  static constexpr float kInSeconds = 3.5f;
  /// Seconds of the breathing-out phase.
  static constexpr float kOutSeconds = 6.5f;
  /// Scale of the picture at the end of breathing in.
  static constexpr float kInScale = 1.3f;

  engine::Ref<engine::RectTransform> rectImage;  // the picture that grows and shrinks
  engine::Ref<engine::Text> textBreath;          // the caption
  engine::Ref<engine::AudioSource> audioSource;  // plays both sounds
  engine::AudioClipPtr audio_breathIn;           // at the start of breathing in
  engine::AudioClipPtr audio_breathOut;          // at the start of breathing out

  /// One breathing cycle (in, then out), which then starts the next one.
  engine::Routine Breath();

  /// Mutes the source to !IsSoundOn, subscribes to OnSoundChange and starts Breath.
  void Start() override;
  /// Unsubscribes from OnSoundChange.
  void OnDestroy() override;

 private:
  /// OnSoundChange handler: mute = IsSoundOn read inside the handler (the value before the flip).
  void OnSoundChange();
  void PlayOnce(const engine::AudioClipPtr& clip);
  static void VibrateOnce();

  bool subscribed_ = false;

  PL_FIELDS(rectImage, textBreath, audioSource, audio_breathIn, audio_breathOut)
};

}  // namespace Game_37
