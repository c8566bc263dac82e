// Vertex pop: the mechanism shared by the toys whose silicone bubbles snap in
// and out. A poppable object keeps three copies of its mesh's vertex
// positions (rest, popped target, shown) and tweens the shown copy between
// the other two; these helpers are the pieces every pop component uses:
//
//   TakeOwnMesh      per-object mesh copy, so edits never touch the shared asset
//   MirrorAbove/All  popped target: z mirrored about a plane (the dome lies along local z)
//   Blend            shown = lerp(from, to, t) per vertex, t clamped to 0..1
//   ViewAngle        side test: angle between the object's forward and the way to the viewpoint
//   AcceptsPop       the toggle rule (refused while tweening, or from the side that asks for the current state)
//   PopFeedback      sound only while sound is on, the default vibration only while vibration is on
//   ProgressTween    a fresh value tweened 0 -> 1 with the default ease, per-update and completion calls
//   BeginToggle      an accepted pop attempt: flags set, state flipped, feedback given
//   ToggleTween      the 0.25 s toggle tween of the shown shape towards the current state
//   TurnTween        the 0.25 s half turn of a whole board or fidget about its vertical axis
//
// The press variant (shape following a press value, pop at 0.9, spring-back)
// is in press_pop.hpp; the silicone sheets the bubbles sit in, in pop_sheet.hpp.
//
// ShapeWriter (shape_writer.hpp) writes the shown positions into the mesh.
#pragma once

#include "platform/graphics/mesh_renderer.hpp"
#include "platform/math/math_types.hpp"
#include "platform/tween/tween.hpp"

#include <functional>
#include <vector>

namespace engine {
class Transform;
}

namespace pop_effect {

/// Length of a toggle pop tween, seconds.
inline constexpr float kPopSeconds = 0.25f;

/// The renderer's own mesh copy (made on the first call, the same copy afterwards); null without a mesh.
engine::MeshPtr TakeOwnMesh(engine::MeshRenderer* renderer);

/// Copy of `rest` where every vertex with z > `above` has z mirrored about the plane z = `plane`
/// (x and y kept); the others keep their rest position.
std::vector<engine::Vec3> MirrorAbove(const std::vector<engine::Vec3>& rest, float above, float plane);
/// Copy of `rest` with every vertex's z mirrored about z = `plane`.
std::vector<engine::Vec3> MirrorAll(const std::vector<engine::Vec3>& rest, float plane);

/// out[i] = lerp(from[i], to[i], t) with t clamped to 0..1, for every i below out.size()
/// (indices missing from `from` or `to` are left as they are).
void Blend(const std::vector<engine::Vec3>& from, const std::vector<engine::Vec3>& to, float t,
           std::vector<engine::Vec3>& out);

/// Unsigned angle in degrees (0..180) between (viewpoint - object position) and the object's
/// forward axis (local +z) in world space; below 90 the viewpoint sees the object's front.
float ViewAngle(const engine::Transform& object, engine::Vec3 viewpoint);

/// Toggle rule of a pop attempt: refused while a tween runs, when at rest and seen from behind
/// (angle > 90), and when popped and seen from the front (angle < 90); exactly 90 accepts both.
bool AcceptsPop(float view_angle, bool popped, bool tweening);

/// Runs `play_sound` only while GameSettingMgr says sound is on, then vibrates once (the device's
/// default short vibration) only while vibration is on. Without a settings manager nothing happens.
void PopFeedback(const std::function<void()>& play_sound);

/// Tweens a fresh progress value from 0 to 1 over `seconds` with the default ease; `on_value`
/// receives the value on every update, `on_done` (may be empty) runs once at the end. The tween
/// dies with `target`.
engine::TweenHandle ProgressTween(const engine::Object* target, float seconds, std::function<void(float)> on_value,
                                  std::function<void()> on_done);

/// An accepted pop attempt (see AcceptsPop): sets `changing`, flips `popped`, then PopFeedback(play_sound).
/// Returns false, changing nothing, when the attempt is refused.
bool BeginToggle(float view_angle, bool& popped, bool& changing, const std::function<void()>& play_sound);

/// The toggle tween of a pop component `owner` (kPopSeconds, default ease): on every update `shown` is
/// blended from `rest` to `target` while `*popped` holds, else from `target` to `rest`; `on_done` runs
/// once at the end. The pointers are the owner's own members: the tween dies with the owner.
engine::TweenHandle ToggleTween(const engine::Object* owner, const bool* popped, const std::vector<engine::Vec3>* rest,
                                const std::vector<engine::Vec3>* target, std::vector<engine::Vec3>* shown,
                                std::function<void()> on_done);

/// The half turn of a board or fidget: a progress value tweened 0 -> 1 over kPopSeconds; on every
/// update `turned` gets the Euler angles (its current x, yaw(v), its current z); `on_done` runs at
/// the end. Dies with `owner`; nothing is written once `turned` is gone.
engine::TweenHandle TurnTween(const engine::Object* owner, engine::Transform* turned, std::function<float(float)> yaw,
                              std::function<void()> on_done);
/// Yaw of the turns that alternate between two faces: 0 -> 180 degrees over v = 0..1 when `turns` is
/// even, 180 -> 0 when odd.
float AlternateYaw(int turns, float v);

}  // namespace pop_effect
