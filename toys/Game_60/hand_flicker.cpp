// HandFlicker: touches to grabs, bends, flicks and waves.
#include "toys/Game_60/hand_flicker.hpp"

#include "core/settings/sound_base.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/event_system.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <algorithm>
#include <cmath>

namespace Game_60 {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kRadToDeg = 57.2957795f;
}

// The wave advances on each call before any input is read. Touches come next and end the call, so
// the mouse is read only on a frame without touches.
void HandFlicker::Update() {
  // The palm's wave runs finger by finger.
  const float dt = engine::Time::DeltaTime();
  for (size_t i = 0; i < waveDelays.size() && i < fingers.size(); ++i) {
    // A negative delay marks a finger whose turn has passed, so each finger is flicked once per
    // wave.
    if (waveDelays[i] < 0) continue;
    waveDelays[i] -= dt;
    // Neighbours swing opposite ways at 80% of the flick speed: at 520, finger 0 gets 416 and
    // finger 1 gets -416.
    if (waveDelays[i] < 0)
      if (FidgetFinger* f = fingers[i].get()) f->Flick(flickSpeed * (i % 2 ? -0.8f : 0.8f));
  }

  if (Input::TouchCount() > 0) {
    for (const engine::TouchPoint& t : Input::Touches()) {
      auto it = std::find_if(grabs.begin(), grabs.end(), [&](const Grab& g) { return g.id == t.finger_id; });
      if (t.phase == TouchPhase::Began) {
        // The interface is checked only when a touch begins, so a finger already held stays held
        // when the touch slides over a button.
        if (it == grabs.end() && !engine::EventSystem::IsPointerOverGameObject(t.finger_id)) Began(t.finger_id, t.position);
      } else if (it != grabs.end()) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
          // Ended works on the element itself, so it has to run before the erase.
          Ended(*it);
          grabs.erase(it);
        } else {
          Moved(*it, t.position);
        }
      }
    }
    // Grabs whose touch vanished without an end phase.
    std::erase_if(grabs, [](const Grab& g) {
      const auto& ts = Input::Touches();
      return g.id != engine::kMousePointerId &&
             std::none_of(ts.begin(), ts.end(), [&](const engine::TouchPoint& t) { return t.finger_id == g.id; });
    });
    return;
  }
  const Vec3 m = Input::MousePosition();
  const Vec2 pos(m.x, m.y);
  auto it = std::find_if(grabs.begin(), grabs.end(), [](const Grab& g) { return g.id == engine::kMousePointerId; });
  if (Input::GetMouseButtonDown(0) && it == grabs.end() && !engine::EventSystem::IsPointerOverGameObject()) {
    Began(engine::kMousePointerId, pos);
    // Began may have grown the vector, which invalidates the iterator, or added nothing after a
    // miss or a palm hit, so the grab is looked up again.
    it = std::find_if(grabs.begin(), grabs.end(), [](const Grab& g) { return g.id == engine::kMousePointerId; });
  }
  if (it == grabs.end()) return;
  if (Input::GetMouseButton(0)) Moved(*it, pos);
  if (Input::GetMouseButtonUp(0)) {
    Ended(*it);
    grabs.erase(it);
  }
}

void HandFlicker::Began(int id, Vec2 pos) {
  if (!camera) return;
  engine::RaycastHitInfo hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(Vec3(pos, 0)), rangeCheck, layerMask, &hit)) return;
  engine::GameObject* go = hit.collider ? hit.collider->game_object() : hit.game_object;
  if (!go) return;
  // The finger is searched for up the parents, so a hit on a child part counts too. The palm tag
  // is tested only when there is no finger.
  if (FidgetFinger* finger = go->GetComponentInParent<FidgetFinger>()) {
    finger->Grab();
    grabs.push_back({id, finger, pos, false});
  } else if (go->CompareTag("Palm")) {
    Wave();
  }
}

void HandFlicker::Moved(Grab& g, Vec2 pos) {
  FidgetFinger* finger = g.finger.get();
  if (!finger) return;
  // Once set, the flag stays set: a touch that returns to its starting point still ends as a drag.
  // The distance is straight from the press, so 10 pixels across and 10 up (14.1) is enough.
  if (!g.dragged && glm::length(pos - g.press) >= kDragPixels) g.dragged = true;
  if (g.dragged) finger->Hold(AngleTo(*finger, pos));
}

void HandFlicker::Ended(Grab& g) {
  FidgetFinger* finger = g.finger.get();
  if (!finger) return;
  finger->Release();
  if (g.dragged) {
    if (std::abs(finger->bend()) > 8.0f) Feedback();
    return;
  }
  // Struck on its left side it swings right (clockwise), and the other way round.
  const float side = AngleTo(*finger, g.press);
  // Zero counts as the left side, which includes the 0 that AngleTo returns when it finds no
  // usable direction.
  finger->Flick(side >= 0 ? -flickSpeed : flickSpeed);
  Feedback();
}

void HandFlicker::Wave() {
  // Overwriting the delays restarts a wave that is still running. Five fingers get 0, 0.05, 0.1,
  // 0.15 and 0.2 seconds.
  waveDelays.assign(fingers.size(), 0.0f);
  for (size_t i = 0; i < waveDelays.size(); ++i) waveDelays[i] = 0.05f * static_cast<float>(i);
  Feedback();
}

void HandFlicker::Feedback() {
  if (flickClip)
    if (SoundBase* sound = SoundBase::Instance()) sound->Play_Audio_Effect(flickClip);
  toy_kit::VibrateIfOn();
}

Vec2 HandFlicker::Screen(Vec3 world) const {
  const Vec3 s = camera ? camera->WorldToScreenPoint(world) : Vec3(0);
  return Vec2(s.x, s.y);
}

// The angle comes from the cross and dot products of the rest direction and the direction to the
// touch. With rest (0, 100) and a touch at (-100, 0) from the base, cross is 10000 and dot is 0,
// giving +90: left is positive.
float HandFlicker::AngleTo(const FidgetFinger& finger, Vec2 pos) const {
  const engine::Transform* root = finger.transform();
  const Vec2 base = Screen(root->position());
  const Vec2 rest = Screen(root->position() + root->up()) - base;
  const Vec2 to = pos - base;
  // Without a camera both projected points are zero, so this also covers that case.
  if (glm::length(to) < 1e-3f || glm::length(rest) < 1e-6f) return 0;
  const float cross = rest.x * to.y - rest.y * to.x;
  return std::atan2(cross, glm::dot(rest, to)) * kRadToDeg;
}

}  // namespace Game_60
