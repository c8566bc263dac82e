// FireWork: the fireworks toy's controller. While the finger is down a small
// sparkle effect follows it; when the finger lifts, a randomly chosen burst
// template is copied to that spot (and removed 5 s later) with a bang and,
// when vibration is on, one short buzz. A press that begins on the
// interface overlay (its Home, Sound and Vibration buttons) is theirs alone.
//
// Sound: the bang plays only while sound is on. Switching the sound while the
// toy is open also sets the app's global listener volume (0 when switched
// off, 1 when switched on); the toy neither sets it at creation nor restores
// it when it closes.
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <vector>

namespace Game_13 {

class FireWork : public engine::Component {
  PL_COMPONENT(FireWork)

 public:
  engine::Ref<engine::Camera> _mainCamera;                   // turns pointer positions into world positions
  engine::Ref<engine::Transform> _tran_MiniFirework;         // small effect that follows the finger
  std::vector<engine::Ref<engine::GameObject>> _tran_Firework;  // burst templates; one is copied per release
  engine::Ref<engine::AudioSource> _audio;                   // its own clip is the bang

  /// Seconds a burst copy lives.
  static constexpr float kBurstLifetime = 5.0f;

  /// Takes the particle system of the small effect and subscribes to OnSoundChange.
  void Awake() override;
  /// Pointer handling: follow, burst on release.
  void Update() override;
  /// Unsubscribes from OnSoundChange.
  void OnDestroy() override;
  /// OnSoundChange handler: IsSoundOn still reads the old value; listener volume 0 when it reads true, else 1.
  void OnSoundChange();

  PL_FIELDS(_mainCamera, _tran_MiniFirework, _tran_Firework, _audio, parMini)
  PL_OPERATIONS(OnSoundChange)

 private:
  /// The pointer's world point (depth 0 through the camera).
  engine::Vec3 PointerWorld() const;
  void MoveMini(engine::Vec3 p);
  void Burst(engine::Vec3 p);
  engine::Routine DestroyLater(engine::Ref<engine::GameObject> copy, float seconds);

  engine::Ref<engine::ParticleSystem> parMini;  // the particle system on _tran_MiniFirework
  bool subscribed_ = false;
  bool pressOnInterface_ = false;  // the current press began over a user-interface element
};

}  // namespace Game_13
