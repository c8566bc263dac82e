// DiseaseBallToyController: the squishy ball. While the finger rests on the
// ball every nub takes a size from its distance to the touched point (the
// nubs around the finger bulge, distant ones stay small) and a squish loop
// plays once the finger moves; on release the sound pauses and every nub
// shrinks back. A drag on the turn control rotates the whole toy, and the
// ball ignores touches meanwhile. Texture buttons retexture ball and nubs.
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/render/material_data.hpp"
#include "platform/render/texture_data.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <cstdint>
#include <vector>

namespace Game_58 {

class DiseaseBallToyController : public engine::Component {
  PL_COMPONENT(DiseaseBallToyController)

 public:
  /// Degrees of turn per rotation step.
  float speedRotate = 1.0f;
  /// Maximum distance of the touch ray (world units).
  float _rangeCheck = 100.0f;
  /// Layers the touch ray can hit (the ball).
  uint32_t _layerCheck = 0;
  /// Camera of the touch ray.
  engine::Ref<engine::Camera> mainCamera;
  /// The squish loop (muted while sound is off).
  engine::Ref<engine::AudioSource> audioSource;
  /// The toy's root, turned by ControlFixget.
  engine::Ref<engine::Transform> fixgetTrans;
  /// The nubs.
  std::vector<engine::Ref<engine::Transform>> _tranBalls;
  /// A turn drag is active; the ball ignores touches meanwhile.
  bool isRotate = false;
  /// Pointer position (pixels) at the previous rotation step; the turn control sets it when a drag begins.
  engine::Vec3 posStart{0};
  /// Material of the ball.
  engine::MaterialPtr materialSquezzyBalls;
  /// Material of the nubs.
  engine::MaterialPtr materialBalls;
  /// Resting local scale of every nub.
  engine::Vec3 _defaultScale{0.01f};

  /// Mutes the squish to the sound setting and follows its changes.
  void Start() override;
  /// Squeezing: ray, sound and swelling while held; pause and shrink on release (nothing while turning).
  void Update() override;
  /// Unsubscribes from the settings.
  void OnDestroy() override;

  /// Main texture of both materials.
  void ChangeMa(engine::TexturePtr texture2D);
  /// One rotation step of the turn control; ends the turn in the frame the pointer is released.
  void ControlFixget();
  /// Every nub's local scale from its distance d to `point`: 0.35 / (0.9 d), each axis clamped to [0.01, 0.35].
  void ScalePosition(engine::Vec3 point);
  /// Every nub back towards _defaultScale: a short tween, and one step of the way at once.
  void RefreshScale();

  /// Pointer position (pixels) at the previous frame in which the ray hit the ball; zero before any and after release.
  engine::Vec3 current_pos() const { return currentPos; }

 private:
  void OnSoundChange();

  engine::Vec3 currentPos{0};
  bool subscribed_ = false;

  PL_FIELDS(speedRotate, _rangeCheck, _layerCheck, mainCamera, audioSource, fixgetTrans, _tranBalls, isRotate, posStart,
            materialSquezzyBalls, materialBalls, currentPos, _defaultScale)
};

}  // namespace Game_58
