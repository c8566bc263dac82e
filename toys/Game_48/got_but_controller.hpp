// GotButController: the pencil sharpener. It sits on a full-screen
// interface element and takes its pointer-down, drag and pointer-up events.
// Circling a finger around the pencil turns it about its vertical axis like
// a steering wheel (see wheel_drag); while the finger sweeps the left half
// of the circle the shavings fly and the pencil gets shorter by the frame
// time in scale on each drag event, its parent rising by what it lost so its
// point stays in the blade. Below a tenth of its length it is used up: the
// count goes up, a sound plays, the stub drops out of sight (0.5 s) and a
// fresh pencil slides back into place (0.5 s); drags do nothing meanwhile.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/event_handlers.hpp"
#include "platform/ui/text.hpp"

namespace Game_48 {

class GotButController : public TesselBase::Base::DesignPattern::SingletonComponent<GotButController>,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler {
  PL_COMPONENT(GotButController)

 public:
  /// World height the pencil's parent returns to with a fresh pencil.
  static constexpr float kRestY = -3.6437f;
  /// World height the used-up stub drops to.
  static constexpr float kDropY = -35.0f;

  /// Accumulated turn of the pencil, degrees.
  float wheelAngle = 0;
  /// The pencil; its parent is the object that turns and moves.
  engine::Ref<engine::Transform> pencilTr;
  /// Sound when a pencil is used up.
  engine::AudioClipPtr audioClip;
  /// Plays it.
  engine::Ref<engine::AudioSource> audioSource;
  /// Shows the count of used-up pencils.
  engine::Ref<engine::Text> numberText;
  /// The shavings.
  engine::Ref<engine::ParticleSystem> par;
  /// The scaled part of the pencil; the mesh renderer in its children gives the pencil's height.
  engine::Ref<engine::Transform> pencilScale;

  /// Takes the centre and the finger's angle.
  void OnPointerDown(engine::PointerEventData& data) override;
  /// One drag step (only while sharpening is possible).
  void OnDrag(engine::PointerEventData& data) override;
  /// A last drag step at the release position.
  void OnPointerUp(engine::PointerEventData& data) override;

  int used_up() const { return number; }
  bool is_shatter() const { return isShatter; }
  bool wheel_being_held() const { return wheelBeingHeld; }

 private:
  void DragStep(engine::Vec2 pointer);
  void Sharpen();
  void UsedUp();
  float PencilHeight() const;

  bool wheelBeingHeld = false;
  engine::Vec2 centerPoint{0};
  float wheelPrevAngle = 0;
  bool isShatter = true;
  int number = 0;
  // Declared by the sharpener's original design; no step reads them.
  float wheelReleasedSpeed = 200.0f;
  float maximumSteeringAngle = 200.0f;

  PL_FIELDS(wheelAngle, wheelBeingHeld, centerPoint, wheelPrevAngle, pencilTr, audioClip, audioSource, numberText, par,
            pencilScale, isShatter, number, wheelReleasedSpeed, maximumSteeringAngle)
};

}  // namespace Game_48
