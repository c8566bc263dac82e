/*
 * Runs timed animations stored as entries in the current TweenManager. A factory packs a target, a
 * duration and a begin function into a TweenDesc; Add stores it and returns a handle that holds
 * only an id, looked up again on each call. Update advances the entries, calls begin once the
 * delay has passed to capture the start value, and feeds eased progress to the function it
 * returns. Ended entries are marked dead first and erased when Update finishes, so callbacks can
 * kill or add tweens while it runs.
 */
#include "platform/tween/tween.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/transform.hpp"

#include <algorithm>

namespace engine {

struct TweenManager::Entry {
  uint64_t id;
  const Object* target;
  std::weak_ptr<const void> life;
  // Kept apart from life because an empty weak_ptr also reports expired; without this flag a tween
  // with no target would die on its first update.
  bool has_target;
  float duration;
  float delay = 0;
  Ease ease = Ease::Unset;
  float amplitude = 0, period = 0;
  bool unscaled = false;
  int loops = 1;
  LoopType loop_type = LoopType::Restart;
  int loops_done = 0;
  std::function<std::function<void(float)>()> begin;
  std::function<void(float)> apply;
  std::function<void()> on_update, on_complete;
  uint64_t created_frame;
  // Time since the first advance, delay included; a double, so many small frame steps add up with
  // little rounding.
  double elapsed = 0;
  bool dead = false;
};

namespace {
TweenManager* g_tweens = nullptr;

// A throwing callback ends its tween with a log line; the frame goes on.
template <class Fn>
bool Guarded(const char* what, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& ex) {
    Log::Error(std::string("Tween ") + what + " failed: " + ex.what());
  } catch (...) {
    Log::Error(std::string("Tween ") + what + " failed");
  }
  return false;
}
}  // namespace

TweenManager::TweenManager() { g_tweens = this; }
TweenManager::~TweenManager() {
  // Clears the pointer only if it is still this manager's, so destroying an older manager does not
  // unhook a newer one.
  if (g_tweens == this) g_tweens = nullptr;
}
TweenManager* TweenManager::Current() { return g_tweens; }

TweenHandle TweenManager::Add(TweenDesc desc) {
  auto e = std::make_unique<Entry>();
  // Ids start at 1, so a default handle, with id 0, matches no entry.
  e->id = next_id_++;
  e->target = desc.target;
  e->has_target = desc.target != nullptr;
  if (desc.target) e->life = desc.target->life_token();
  e->duration = std::max(0.0f, desc.duration);
  e->begin = std::move(desc.begin);
  e->created_frame = frame_;
  entries_.push_back(std::move(e));
  return TweenHandle(entries_.back()->id);
}

TweenManager::Entry* TweenManager::FindEntry(uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id && !e->dead) return e.get();
  return nullptr;
}

void TweenManager::Update(float scaled_dt, float unscaled_dt, uint64_t frame) {
  frame_ = frame;
  // The count is fixed before the loop, so tweens added by callbacks wait for a later Update.
  // Adding may move the vector's storage, but e stays valid because each Entry has its own
  // allocation.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (e->dead) continue;
    if (e->has_target && e->life.expired()) {
      e->dead = true;
      continue;
    }
    if (e->created_frame >= frame) continue;  // made this frame: first advance next frame
    e->elapsed += e->unscaled ? unscaled_dt : scaled_dt;
    if (e->elapsed < e->delay) continue;
    // The start value is read here, after the delay, not when the tween was made. A begin that
    // returns an empty function ends the tween without its completion.
    if (!e->apply) {
      e->apply = e->begin();
      if (!e->apply) {
        e->dead = true;
        continue;
      }
    }
    double local = e->elapsed - e->delay;
    // The first test also keeps a zero duration out of the division below. The small tolerance
    // lets a sum of frame steps that lands just short of the duration count as finished.
    bool finished_loop = e->duration <= 0 || local >= e->duration - 1e-6;
    float t = finished_loop ? 1.0f : static_cast<float>(local / e->duration);
    // Odd loops of a Yoyo feed the ease 1 - t, so they retrace the same curve from the end to the
    // start.
    bool backwards = e->loop_type == LoopType::Yoyo && (e->loops_done % 2 == 1);
    float progress = EvaluateEase(e->ease, backwards ? 1 - t : t, e->amplitude, e->period);
    if (!Guarded("update", [&] {
          e->apply(progress);
          if (e->on_update) e->on_update();
        })) {
      e->dead = true;
      continue;
    }
    if (!finished_loop) continue;
    ++e->loops_done;
    if (e->loops < 0 || e->loops_done < e->loops) {
      // Carries the overshoot into the next loop and does not repeat the delay: with delay 0.1,
      // duration 0.5 and elapsed 0.65, local is 0.55 and the new elapsed is 0.15. At most one loop
      // finishes per Update.
      e->elapsed = e->delay + (local - e->duration);
      if (e->loop_type == LoopType::Incremental) e->apply = e->begin();  // restart from where it is
      continue;
    }
    // Marked before the callback, so inside on_complete the handle is already inactive and killing
    // it does nothing.
    e->dead = true;
    if (e->on_complete) Guarded("completion", [&] { e->on_complete(); });
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                 entries_.end());
}

// Returns how many live tweens it killed. A null target matches the tweens made without one.
int TweenManager::KillTarget(const Object* target, bool complete) {
  int n = 0;
  // Walks by index and reads the size again each time, since a completion callback may add tweens
  // and move the vector's storage.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry* e = entries_[i].get();
    if (e->dead || e->target != target) continue;
    TweenHandle(e->id).Kill(complete);
    ++n;
  }
  return n;
}

// Drops the entries without running completions; handles to them then find nothing.
void TweenManager::Clear() { entries_.clear(); }

size_t TweenManager::active_count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; });
}

// Handle -------------------------------------------------------------------

#define PL_TWEEN_ENTRY(e)                                            \
  auto* mgr_ = TweenManager::Current();                              \
  auto* e = mgr_ ? mgr_->FindEntry(id_) : nullptr;

TweenHandle& TweenHandle::SetEase(Ease ease, float amplitude, float period) {
  PL_TWEEN_ENTRY(e)
  if (e) e->ease = ease, e->amplitude = amplitude, e->period = period;
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  PL_TWEEN_ENTRY(e)
  if (e) e->delay = std::max(0.0f, seconds);
  return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  PL_TWEEN_ENTRY(e)
  if (e) e->unscaled = unscaled;
  return *this;
}
// Zero loops count as one. A negative count never runs out, because Update tests loops < 0.
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  PL_TWEEN_ENTRY(e)
  if (e) e->loops = loops == 0 ? 1 : loops, e->loop_type = type;
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  PL_TWEEN_ENTRY(e)
  if (e) e->on_update = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  PL_TWEEN_ENTRY(e)
  if (e) e->on_complete = std::move(fn);
  return *this;
}
void TweenHandle::Kill(bool complete) {
  PL_TWEEN_ENTRY(e)
  if (!e) return;
  // Set before any callback, so a callback that kills the same handle finds no entry. The entry
  // itself stays in the vector until Update erases it.
  e->dead = true;
  // With an expired target the callbacks are skipped, since they may use the destroyed object.
  if (complete && !(e->has_target && e->life.expired())) {
    // A tween still in its delay has no apply yet, so begin runs now to create it.
    if (!e->apply) e->apply = e->begin();
    // A Yoyo with an even loop count ends where it began: 2 loops go there and back, so progress
    // is 0. The other cases jump to 1.
    if (e->apply) e->apply(e->loop_type == LoopType::Yoyo && e->loops > 0 && e->loops % 2 == 0 ? 0.0f : 1.0f);
    if (e->on_complete) e->on_complete();
  }
}
bool TweenHandle::IsActive() const {
  PL_TWEEN_ENTRY(e)
  return e != nullptr;
}
#undef PL_TWEEN_ENTRY

// Factories ----------------------------------------------------------------

namespace tween {
namespace {

TweenHandle AddTween(const Object* target, float duration, std::function<std::function<void(float)>()> begin) {
  auto* mgr = TweenManager::Current();
  // The empty handle returned here has id 0, so setters chained onto it do nothing.
  if (!mgr) {
    Log::Error("Tween made with no running engine");
    return {};
  }
  return mgr->Add(TweenDesc{target, duration, std::move(begin)});
}

template <class T>
TweenHandle LerpTween(const Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                      float duration) {
  return AddTween(target, duration, [get = std::move(get), set = std::move(set), end] {
    T start = get();
    // Progress is not clamped, so an ease can overshoot: from 2 to 6, p = 1.1 sets 6.4.
    return std::function<void(float)>([set, start, end](float p) { set(start + (end - start) * p); });
  });
}

}  // namespace

TweenHandle Move(Transform* t, Vec3 end, float duration) {
  // The lambdas hold a raw pointer. That works because t is also the target, whose life token is
  // checked before they are called.
  return LerpTween<Vec3>(t, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration);
}

TweenHandle LocalMove(Transform* t, Vec3 end, float duration) {
  return LerpTween<Vec3>(t, [t] { return t->local_position(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end,
                         duration);
}

TweenHandle MoveAxis(Transform* t, int axis, float end, float duration) {
  return LerpTween<float>(
      t, [t, axis] { return t->position()[axis]; },
      [t, axis](float v) {
        // Reads the whole position again on each step and replaces one component, so other code or
        // another tween can move the other axes meanwhile.
        Vec3 p = t->position();
        p[axis] = v;
        t->SetPosition(p);
      },
      end, duration);
}

TweenHandle LocalMoveAxis(Transform* t, int axis, float end, float duration) {
  return LerpTween<float>(
      t, [t, axis] { return t->local_position()[axis]; },
      [t, axis](float v) {
        Vec3 p = t->local_position();
        p[axis] = v;
        t->SetLocalPosition(p);
      },
      end, duration);
}

TweenHandle RotateQuaternion(Transform* t, Quat end, float duration) {
  return AddTween(t, duration, [t, end] {
    Quat start = t->rotation();
    return std::function<void(float)>([t, start, end](float p) { t->SetRotation(glm::slerp(start, end, p)); });
  });
}

TweenHandle LocalRotateQuaternion(Transform* t, Quat end, float duration) {
  return AddTween(t, duration, [t, end] {
    Quat start = t->local_rotation();
    return std::function<void(float)>(
        [t, start, end](float p) { t->SetLocalRotation(glm::slerp(start, end, p)); });
  });
}

// The angles become a quaternion at once, so whole turns are lost: 360 degrees is the same
// rotation as 0.
TweenHandle Rotate(Transform* t, Vec3 end_euler, float duration) {
  return RotateQuaternion(t, math::FromEuler(end_euler), duration);
}

TweenHandle LocalRotate(Transform* t, Vec3 end_euler, float duration) {
  return LocalRotateQuaternion(t, math::FromEuler(end_euler), duration);
}

// Interpolates the angles as plain numbers, so going from 0 to 720 degrees makes two full turns.
TweenHandle LocalRotateEuler(Transform* t, Vec3 end_euler, float duration) {
  return LerpTween<Vec3>(t, [t] { return t->local_euler_angles(); },
                         [t](Vec3 v) { t->SetLocalEulerAngles(v); }, end_euler, duration);
}

TweenHandle Scale(Transform* t, Vec3 end, float duration) {
  return LerpTween<Vec3>(t, [t] { return t->local_scale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end,
                         duration);
}

TweenHandle Scale(Transform* t, float end, float duration) { return Scale(t, Vec3(end), duration); }

// With a null target no object's death ends the tween, so whatever the callbacks capture must
// outlive it or the tween must be killed first.
TweenHandle Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                  float duration) {
  return LerpTween<float>(target, std::move(get), std::move(set), end, duration);
}

TweenHandle Vector(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                   float duration) {
  return LerpTween<Vec3>(target, std::move(get), std::move(set), end, duration);
}

TweenHandle Colour(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                   float duration) {
  return AddTween(target, duration, [get = std::move(get), set = std::move(set), end] {
    Color start = get();
    return std::function<void(float)>([set, start, end](float p) { set(Color::Lerp(start, end, p)); });
  });
}

int Kill(const Object* target, bool complete) {
  auto* mgr = TweenManager::Current();
  return mgr ? mgr->KillTarget(target, complete) : 0;
}

}  // namespace tween
}  // namespace engine
