// BallController: the ball table's controller, on the scene's root. At
// creation it fits the four walls to the screen edges from two corner rays;
// every frame it pushes every ball with the device's tilt and lets the
// finger grab, drag (with a lag) and fling one ball in the 2D physics world.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <vector>

namespace Game_15 {

class Ball;

/// The four walls of the table.
struct Border {
  engine::Ref<engine::Transform> m_border_Top;
  engine::Ref<engine::Transform> m_border_Bot;
  engine::Ref<engine::Transform> m_border_Right;
  engine::Ref<engine::Transform> m_border_Left;
  PL_RECORD_FIELDS(m_border_Top, m_border_Bot, m_border_Right, m_border_Left)
};

class BallController : public TesselBase::Base::DesignPattern::SingletonComponent<BallController> {
  PL_COMPONENT(BallController)

 public:
  /// Tilt force factor, and the follow rate of a dragged ball (per second).
  float _speed = 5;

  /// Scene wiring (the private scene-set fields).
  void Setup(const Border& border, engine::Camera* camera, std::vector<Ball*> balls, engine::AudioSource* source,
             engine::AudioClipPtr clip);

  /// Fits the walls to the screen.
  void Awake() override;
  /// Tilt, then the finger.
  void Update() override;

  /// AddFore on every ball, in order.
  void AddForce(engine::Vec3 force);
  /// The knock: plays audioClip once when sound is on.
  void OnCollisionEffect();

  engine::Transform* held() const { return nowObjectMove.get(); }
  const Border& border() const { return _border; }
  std::vector<Ball*> balls() const;
  engine::Vec3 last_tilt_force() const { return _accelerometer; }

 private:
  void FitWalls();
  void UserInput();
  engine::Vec3 PointerWorld() const;

  Border _border;
  engine::Ref<engine::Camera> _mainCamera;
  std::vector<engine::Ref<Ball>> _balls;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr audioClip;
  engine::Vec3 _accelerometer{0};
  engine::Ref<engine::Transform> nowObjectMove;
  engine::Vec3 previousPos{0};

  PL_FIELDS(_speed, _border, _mainCamera, _balls, audioSource, audioClip, _accelerometer, nowObjectMove, previousPos)
  PL_OPERATIONS(OnCollisionEffect)
};

}  // namespace Game_15
