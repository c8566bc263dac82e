// Tweens: animate a property from its value when the tween starts (after its
// delay) to an end value over a duration, with an ease (out-quadratic unless
// set). A tween advances in frame step 5 from the frame after it was made,
// on scaled or unscaled time, completes in the first frame whose elapsed time
// reaches delay + duration, and dies with its target object.
//
//   tween::Move(transform, {0, 1, 0}, 0.25f).SetEase(Ease::Linear).OnComplete([] { ... });
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/tween/ease.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;
class Transform;

enum class LoopType { Restart, Yoyo, Incremental };

/// Description of one tween; the factory functions below fill it.
struct TweenDesc {
  const Object* target = nullptr;  // the tween dies with it; may be null for free tweens
  float duration = 0;
  /// Reads the start value when the tween starts and returns the setter for eased progress 0..1.
  std::function<std::function<void(float)>()> begin;
};

/// Handle to a running tween; every setter returns the handle for chaining.
/// Calls on a tween that has ended do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id_(id) {}
  TweenHandle& SetEase(Ease ease, float amplitude = 0, float period = 0);
  TweenHandle& SetDelay(float seconds);
  /// True: advance on unscaled time.
  TweenHandle& SetUnscaled(bool unscaled = true);
  /// Loops: -1 forever; each loop restarts, goes back and forth, or adds on.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& OnUpdate(std::function<void()> fn);
  TweenHandle& OnComplete(std::function<void()> fn);
  /// Ends the tween; with `complete` it jumps to the end and runs its completion.
  void Kill(bool complete = false);
  bool IsActive() const;
  uint64_t id() const { return id_; }

 private:
  uint64_t id_ = 0;
};

/// Runs every tween; owned by the Engine.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  static TweenManager* Current();

  TweenHandle Add(TweenDesc desc);
  /// Advances every tween (frame step 5).
  void Update(float scaled_dt, float unscaled_dt, uint64_t frame);
  /// Kills the tweens of `target`; with `complete` they jump to their end first.
  int KillTarget(const Object* target, bool complete = false);
  void Clear();
  size_t active_count() const;

 private:
  friend class TweenHandle;
  struct Entry;
  Entry* FindEntry(uint64_t id);
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t next_id_ = 1;
  uint64_t frame_ = 0;
};

namespace tween {

/// World position.
TweenHandle Move(Transform* t, Vec3 end, float duration);
TweenHandle LocalMove(Transform* t, Vec3 end, float duration);
/// One axis of the world (axis 0..2) or local position.
TweenHandle MoveAxis(Transform* t, int axis, float end, float duration);
TweenHandle LocalMoveAxis(Transform* t, int axis, float end, float duration);
/// Rotation the shortest way to Euler angles (degrees) or a quaternion.
TweenHandle Rotate(Transform* t, Vec3 end_euler, float duration);
TweenHandle LocalRotate(Transform* t, Vec3 end_euler, float duration);
TweenHandle RotateQuaternion(Transform* t, Quat end, float duration);
TweenHandle LocalRotateQuaternion(Transform* t, Quat end, float duration);
/// Local Euler angles interpolated as numbers (turns beyond 360 degrees).
TweenHandle LocalRotateEuler(Transform* t, Vec3 end_euler, float duration);
TweenHandle Scale(Transform* t, Vec3 end, float duration);
TweenHandle Scale(Transform* t, float end, float duration);
/// Any float, read and written through callbacks; dies with `target` when given.
TweenHandle Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                  float duration);
/// Vector or colour through callbacks.
TweenHandle Vector(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                   float duration);
TweenHandle Colour(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                   float duration);
/// Kills every tween on `target` (a transform's tweens are keyed by the transform).
int Kill(const Object* target, bool complete = false);

}  // namespace tween
}  // namespace engine
