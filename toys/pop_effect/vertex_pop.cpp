// Vertex pop helpers. The progress value of a tween lives in a shared cell
// owned by the tween's closures, so it lives exactly as long as the tween.
#include "toys/pop_effect/vertex_pop.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <algorithm>
#include <memory>

namespace pop_effect {

using engine::Vec3;

engine::MeshPtr TakeOwnMesh(engine::MeshRenderer* renderer) {
  if (!renderer || !renderer->mesh()) return nullptr;
  // UniqueMesh can replace the renderer's mesh, so the pointer is fetched again afterwards instead
  // of reusing the one tested above.
  renderer->UniqueMesh();
  return renderer->mesh();
}

std::vector<Vec3> MirrorAbove(const std::vector<Vec3>& rest, float above, float plane) {
  std::vector<Vec3> out(rest.size());
  for (size_t i = 0; i < rest.size(); ++i) {
    const Vec3& v = rest[i];
    // The mirror works out to 2 * plane - z: with plane 0.1 a vertex at z 0.4 lands at -0.2. A
    // vertex exactly at `above` stays put.
    out[i] = v.z > above ? Vec3(v.x, v.y, plane + (plane - v.z)) : v;
  }
  return out;
}

std::vector<Vec3> MirrorAll(const std::vector<Vec3>& rest, float plane) {
  std::vector<Vec3> out(rest.size());
  for (size_t i = 0; i < rest.size(); ++i) out[i] = Vec3(rest[i].x, rest[i].y, plane + (plane - rest[i].z));
  return out;
}

void Blend(const std::vector<Vec3>& from, const std::vector<Vec3>& to, float t, std::vector<Vec3>& out) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The shortest array sets the count and `out` is never grown, so callers must size it
  // beforehand; an empty `out` receives nothing.
  const size_t n = std::min({out.size(), from.size(), to.size()});
  for (size_t i = 0; i < n; ++i) out[i] = from[i] + (to[i] - from[i]) * t;
}

float ViewAngle(const engine::Transform& object, Vec3 viewpoint) {
  return engine::math::Angle(viewpoint - object.position(), object.forward());
}

bool AcceptsPop(float view_angle, bool popped, bool tweening) {
  if (tweening) return false;
  // Seen from 120 degrees, a resting object is refused here while a popped one passes and can be
  // pushed back.
  if (view_angle > 90.0f && !popped) return false;
  if (view_angle < 90.0f && popped) return false;
  return true;
}

void PopFeedback(const std::function<void()>& play_sound) {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (!settings) return;
  if (settings->IsSoundOn() && play_sound) play_sound();
  if (settings->IsVibration()) engine::device::Vibrate();
}

engine::TweenHandle ProgressTween(const engine::Object* target, float seconds, std::function<void(float)> on_value,
                                  std::function<void()> on_done) {
  auto value = std::make_shared<float>(0.0f);
  engine::TweenHandle h = engine::tween::Float(
      target, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, seconds);
  // The hook reads the shared cell that the tween's setter writes, so on_value gets the eased
  // value, not the elapsed time.
  h.OnUpdate([value, on_value = std::move(on_value)] {
    if (on_value) on_value(*value);
  });
  if (on_done) h.OnComplete(std::move(on_done));
  return h;
}

bool BeginToggle(float view_angle, bool& popped, bool& changing, const std::function<void()>& play_sound) {
  if (!AcceptsPop(view_angle, popped, changing)) return false;
  // The flag goes up before the feedback, so a play_sound that tries to toggle again is refused.
  // Nothing here lowers it: the caller has to clear it when its tween ends, or AcceptsPop keeps
  // refusing.
  changing = true;
  popped = !popped;
  PopFeedback(play_sound);
  return true;
}

engine::TweenHandle ToggleTween(const engine::Object* owner, const bool* popped, const std::vector<Vec3>* rest,
                                const std::vector<Vec3>* target, std::vector<Vec3>* shown,
                                std::function<void()> on_done) {
  return ProgressTween(
      owner, kPopSeconds,
      [popped, rest, target, shown](float value) {
        // BeginToggle has already flipped the state, so true means the shape is on its way to the
        // target. The flag is read on every update; flipping it mid-tween would make the shape
        // jump, at value 0.25 from a quarter to three quarters of the way.
        if (*popped) Blend(*rest, *target, value, *shown);
        else Blend(*target, *rest, value, *shown);
      },
      std::move(on_done));
}

engine::TweenHandle TurnTween(const engine::Object* owner, engine::Transform* turned, std::function<float(float)> yaw,
                              std::function<void()> on_done) {
  // The tween is bound to the owner, not to the turned transform, so a Ref is kept to notice when
  // the transform goes first.
  engine::Ref<engine::Transform> t(turned);
  return ProgressTween(
      owner, kPopSeconds,
      [t, yaw = std::move(yaw)](float v) {
        if (!t) return;
        const Vec3 e = t->euler_angles();
        t->SetEulerAngles({e.x, yaw(v), e.z});
      },
      std::move(on_done));
}

float AlternateYaw(int turns, float v) {
  // Turn 3 at v = 0.25 gives 135 degrees. A negative odd count also takes the second branch, as
  // its remainder is -1, not 0.
  return turns % 2 == 0 ? engine::math::Lerp(0.0f, 180.0f, v) : engine::math::Lerp(180.0f, 0.0f, v);
}

}  // namespace pop_effect
