// PenControl: a retractable ballpoint pen. Every tap that is not over the
// user interface clicks the button: it moves between its two heights in
// 0.1 s (taps during the move are ignored), with a click and a buzz at the
// tap, and each click that opens the pen adds one to the on-screen counter.
// The pen starts closed; the first tap presses the button down to 6.05,
// counts 1 and opens it, the next lifts it to 6.75 and closes it.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/text.hpp"

namespace Game_36 {

class PenControl : public engine::Component {
  PL_COMPONENT(PenControl)

 public:
  /// World position of the button of a closed pen (up).
  static constexpr engine::Vec3 kClosedButton{-0.1158023f, 6.75f, 12.5f};
  /// World position of the button of an open pen (pressed in).
  static constexpr engine::Vec3 kOpenButton{-0.1158023f, 6.05f, 12.5f};

  /// The moving part of the pen (its button).
  engine::Ref<engine::Transform> tran;
  /// Plays the click.
  engine::Ref<engine::AudioSource> _audioSource;
  /// Shows `number`.
  engine::Ref<engine::Text> _txtNumber;
  /// The click sound.
  engine::AudioClipPtr audioClip;

  /// A tap this frame clicks the pen.
  void Update() override;

  int clicks() const { return number; }
  bool is_open() const { return isOpen; }
  bool is_change() const { return isChange; }

 private:
  void Click();

  int number = 0;
  bool isOpen = false;
  bool isChange = false;

  PL_FIELDS(tran, _audioSource, _txtNumber, number, audioClip, isOpen, isChange)
};

}  // namespace Game_36
