// Fish: one fish of the aquarium. It swims along its local left by a fixed
// step every frame (yaw 0 swims towards -x, yaw 180 towards +x), turns and
// triples its speed once when tapped, and goes back to the pool through a
// "Hole" trigger. FinWiggle swings a tail, a fin or a leaf about one local axis.
#pragma once

#include "platform/physics/collider.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

namespace Game_59 {

class Fish : public engine::Component {
  PL_COMPONENT(Fish)

 public:
  /// Places the fish for a swim from the side at `posX`: a fresh speed, untapped, facing across.
  void OnSetup(float posX);
  /// A tap: once per swim, turn round and triple the speed.
  void OnInteractive();
  /// One swim step (every frame).
  void OnMove();

  void Update() override { OnMove(); }
  /// Leaving through a "Hole" returns the fish to the pool.
  void OnTriggerEnter(engine::Collider* other) override;

  float speed() const { return _speed; }
  bool clicked() const { return isClick; }

 private:
  float _speed = 3;
  engine::Ref<engine::Transform> tran;
  int _direction = 1;
  bool isClick = false;

  PL_FIELDS(_speed, tran, _direction, isClick)
  PL_OPERATIONS(OnInteractive)
};

class FinWiggle : public engine::Component {
  PL_COMPONENT(FinWiggle)

 public:
  /// Swing amplitude (degrees), rate (cycles per second), axis (local) and current phase (0..1).
  float amplitude = 18;
  float rate = 2.2f;
  engine::Vec3 axis{0, 1, 0};
  float phase = 0;

  void Update() override;

  PL_FIELDS(amplitude, rate, axis, phase)
};

}  // namespace Game_59
