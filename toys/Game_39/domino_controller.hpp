// DominoController: the domino run's controller. Each press shoots a ball
// from the camera towards the point pressed; balls retire 4 s after their
// shot (a 0.25 s glide to the ball cup at the world origin) into a pool.
// When the last standing domino has been struck the row stands up again.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/ref.hpp"

#include <vector>

namespace Game_39 {

class Domino;

class DominoController : public TesselBase::Base::DesignPattern::SingletonComponent<DominoController> {
  PL_COMPONENT(DominoController)

 public:
  /// Source of the knock sound.
  engine::Ref<engine::AudioSource> audioSource;
  /// The knock sound.
  engine::AudioClipPtr audioClip;
  /// Magnitude of the push given to a ball (newtons over one physics step).
  float speed = 0;
  /// The ball (an inactive template: a body tagged "Item").
  engine::Ref<engine::GameObject> pf_Bullet;
  /// Dominoes still standing (not yet struck).
  int NumberDomino = 0;

  /// Scene wiring (the private scene-set fields).
  void Setup(engine::Camera* camera, std::vector<Domino*> dominoes);

  /// Counts the dominoes.
  void Awake() override;
  /// A press shoots a ball.
  void Update() override;

  /// Stands every domino up again and counts them afresh.
  void OnReset();
  /// A ball at the camera: the oldest pooled one, or a new copy when the pool is empty.
  engine::GameObject* GetPool();
  /// Deactivates a ball and appends it to the pool.
  void AddPool(engine::GameObject* obj);
  /// A ball's retirement: 4 s after its shot it glides to the origin and goes back to the pool.
  engine::Routine CallStopObj(engine::Ref<engine::GameObject> objInteractive);

  const std::vector<engine::Ref<engine::GameObject>>& pool() const { return poolBullet; }
  std::vector<Domino*> dominoes() const;
  engine::Camera* camera() const { return mainCamera.get(); }

 private:
  engine::Ref<engine::Camera> mainCamera;
  std::vector<engine::Ref<Domino>> _dominoList;
  std::vector<engine::Ref<engine::GameObject>> poolBullet;
  float wait = 4.0f;  // seconds a ball lives before it retires

  PL_FIELDS(mainCamera, _dominoList, audioSource, audioClip, speed, pf_Bullet, poolBullet, NumberDomino, wait)
  PL_OPERATIONS(OnReset)
};

}  // namespace Game_39
