// PumpBallonController: the balloon pump. A tap (not on an interface
// element, and not during a stroke) works the pump once: the balloon dips,
// the handle goes down and up, and the balloon grows by 0.12 on each axis.
// A stroke that ends with the balloon past the size limit bursts it: back to
// its small size with a new picture, a bang, a buzz and a burst effect.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/texture_data.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <cstdint>
#include <vector>

namespace Game_54 {

class PumpBallonController : public engine::Component {
  PL_COMPONENT(PumpBallonController)

 public:
  engine::AudioClipPtr audioClipBroken;
  engine::AudioClipPtr audioClipPump;
  /// Handle's upper (rest) and lower world positions.
  engine::Vec3 posStart{0};
  engine::Vec3 posEnd{0};
  engine::Ref<engine::Transform> _handPump;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<engine::Transform> _ballonTrans;
  /// Burst effect (optional).
  engine::Ref<engine::ParticleSystem> _parEffect;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<engine::TexturePtr> sprites;

  static constexpr float kDip = 0.03f, kGrowth = 0.15f, kBurstAbove = 0.5f, kBurstScale = 0.15f;
  static constexpr float kDipSeconds = 0.35f, kHandleSeconds = 0.5f, kGrowSeconds = 0.45f;

  /// Gives the balloon a random picture.
  void Start() override;
  /// Starts a stroke on a tap.
  void Update() override;

  bool is_change() const { return isChange; }

 private:
  void Stroke();
  void AfterGrowth();

  bool isChange = false;
  // Declared with the component's scene values but not used by its steps.
  engine::Ray ray;
  engine::RaycastHitInfo hit;
  engine::Ref<engine::Camera> mainCamera;
  float range = 0;
  uint32_t layerMask = 0;

  PL_FIELDS(audioClipBroken, audioClipPump, posStart, posEnd, _handPump, _spriteRenderer, _ballonTrans, _parEffect,
            audioSource, sprites, isChange, ray, hit, mainCamera, range, layerMask)
};

}  // namespace Game_54
