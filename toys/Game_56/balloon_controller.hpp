// BalloonController: the balloon board. While the finger is down every
// balloon under its path is popped: it vanishes with a pop, a buzz and a
// burst effect, and joins the popped list. When every balloon is popped the
// board refills at once with new random pictures. Bursts are pooled: each
// returns itself two seconds after it was shown (PoollingBalloon).
//
// The finger's path since the previous frame is sampled every few pixels,
// so a fast sweep pops the balloons it crossed between two frames too.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/texture_data.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/ref.hpp"

#include <cstdint>
#include <vector>

namespace Game_56 {

class BalloonController : public TesselBase::Base::DesignPattern::SingletonComponent<BalloonController> {
  PL_COMPONENT(BalloonController)

 public:
  float _rangeCheck = 100;
  uint32_t _layerCheck = 0;
  engine::AudioClipPtr audioClip;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Camera> mainCamera;
  /// The burst effect template.
  engine::Ref<engine::ParticleSystem> _parEffect;
  /// Balloon pictures.
  std::vector<engine::TexturePtr> spritesBalloon;
  /// The balloons of the board.
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;

  /// Screen pixels between two ray samples along the finger's path.
  static constexpr float kSweepStep = 12.0f;

  /// Gives every balloon a random picture.
  void Start() override;
  /// Pops what the finger passes while it is down.
  void Update() override;

  /// Hands a finished burst back: it becomes the newest idle effect.
  void AddPoolling(engine::GameObject* obj);
  /// The oldest idle effect moved to `position`, or a new copy of the template there.
  engine::ParticleSystem* GetPoollingPar(engine::Vec3 position);

  size_t popped() const { return balloonPop.size(); }
  size_t idle_effects() const { return _particles.size(); }

 private:
  /// Casts one ray through `pixel` and pops the balloon it hits.
  void PopAt(engine::Vec2 pixel);
  void Refill();

  engine::Ray _ray;
  engine::RaycastHitInfo _raycasthit;
  std::vector<engine::Ref<engine::GameObject>> balloonPop;
  std::vector<engine::Ref<engine::ParticleSystem>> _particles;
  engine::Vec2 last_pixel_{0};
  bool was_down_ = false;

  PL_FIELDS(_rangeCheck, _layerCheck, audioClip, audioSource, mainCamera, _parEffect, spritesBalloon, spriteRenderers,
            _ray, _raycasthit, balloonPop, _particles)
};

/// On a burst effect: two seconds after each showing it is handed back to the controller and hidden.
class PoollingBalloon : public engine::Component {
  PL_COMPONENT(PoollingBalloon)

 public:
  static constexpr float kShowSeconds = 2.0f;

  void OnEnable() override;
  void AddPoolling();

  PL_OPERATIONS(AddPoolling)
};

}  // namespace Game_56
