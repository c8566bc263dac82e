/*
 * Once per frame BeginFrame picks touches or the mouse as the source of pointers and hands each to
 * Process, which hit-tests the position, compares it with the pointer's stored state and calls the
 * handlers. A press whose pointer vanishes or changes source is ended through the same Process
 * with cancel set, so its objects still get their up and end-drag but no click. The hit results
 * are kept for the frame to answer IsPointerOverGameObject without another walk.
 */
#include "platform/ui/event_system.hpp"

#include "platform/input/input.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_walk.hpp"

#include <algorithm>
#include <set>

namespace engine {
namespace {
EventSystem* g_current = nullptr;

bool TouchById(int finger_id, TouchPoint& out) {
  for (const TouchPoint& t : Input::Touches())
    if (t.finger_id == finger_id) {
      out = t;
      return true;
    }
  return false;
}
}  // namespace

EventSystem::EventSystem() { g_current = this; }

EventSystem::~EventSystem() {
  // A newer system may have taken over already; it must stay current when an older one dies.
  if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::Current() { return g_current; }

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 pixel) {
  std::vector<RaycastResult> out;
  std::vector<Canvas*> canvases = Canvas::RootCanvases();
  // Canvases and hits are both reversed to put the topmost first: canvases A, B with hits a1, a2
  // and b1, b2 give b2, b1, a2, a1.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    Vec2 p = canvas->ScreenToCanvas(pixel);
    std::vector<RaycastResult> hits;
    UiWalk::Visit(canvas, [&](const UiNode& n) {
      if (!n.blocks_raycasts) return;
      // A clip of width 0 means no mask applies.
      if (n.clip.width > 0 && !n.clip.Contains(p)) return;
      Vec2 local;
      bool mapped = false;
      for (int i = 0; i < n.graphic_count; ++i) {
        Graphic* g = n.graphics[i];
        if (!g->raycast_target()) continue;
        // The point is mapped at most once per object, and only when a raycast target needs it; an
        // object that cannot be mapped is not hit.
        if (!mapped && !(mapped = UiWalk::ToLocal(n.matrix, p, local))) return;
        if (g->HitTestLocal(local, n.local_rect)) {
          hits.push_back({n.object, g, canvas, p});
          // One hit per object is enough, since events go to objects.
          break;
        }
      }
    });
    out.insert(out.end(), hits.rbegin(), hits.rend());
  }
  return out;
}

GameObject* EventSystem::Raycast(Vec2 pixel) {
  std::vector<RaycastResult> hits = RaycastAll(pixel);
  return hits.empty() ? nullptr : hits.front().object;
}

bool EventSystem::IsPointerOverGameObject() {
  Vec2 pos(Input::MousePosition());
  // The cached answer counts only for the same frame and the exact same position; otherwise a
  // fresh raycast is made.
  if (EventSystem* es = g_current;
      es && es->cache_frame_ == Time::FrameCount() && es->primary_over_.position == pos)
    return es->primary_over_.over;
  return Raycast(pos) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int finger_id) {
  if (finger_id == kMousePointerId) return IsPointerOverGameObject();
  TouchPoint t;
  if (!TouchById(finger_id, t)) return false;
  if (EventSystem* es = g_current; es && es->cache_frame_ == Time::FrameCount()) {
    auto it = es->over_.find(finger_id);
    if (it != es->over_.end() && it->second.position == t.position) return it->second.over;
  }
  return Raycast(t.position) != nullptr;
}

const PointerEventData* EventSystem::pointer_data(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

float EventSystem::ThresholdPixels(const PointerEventData& d) const {
  GameObject* go = d.press_raycast.get();
  Canvas* c = nullptr;
  if (go)
    if (auto* rt = go->GetComponent<RectTransform>()) c = rt->canvas();
  if (!c) {
    auto roots = Canvas::RootCanvases();
    if (!roots.empty()) c = roots.back();
  }
  // With the default 10 units and a canvas scale factor of 1.5 the threshold is 15 pixels.
  return drag_threshold_ * (c ? c->scale_factor() : 1.0f);
}

// Compares handling objects, not hit objects, so moving between two children of one enter handler
// sends nothing. The new target is stored before the exit and enter calls, so both see it in
// pointer_enter.
void EventSystem::UpdateEnter(PointerEventData& d, GameObject* hit) {
  GameObject* target = hit ? ui_events::GetEventHandler<IPointerEnterHandler>(hit) : nullptr;
  GameObject* old = d.pointer_enter.get();
  if (target == old) return;
  d.pointer_enter = target;
  if (old) ui_events::Execute<IPointerExitHandler>(old, [&](IPointerExitHandler* h) { h->OnPointerExit(d); });
  if (target) ui_events::Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler* h) { h->OnPointerEnter(d); });
}

// Advances one pointer by one step. With cancel, a press ends without a click and no drag can
// begin; hover keeps the entered object after release, as the mouse needs.
void EventSystem::Process(PointerState& s, Vec2 pos, bool down, bool up, bool cancel, bool hover) {
  using namespace ui_events;
  PointerEventData& d = s.data;
  // The first sample has no earlier position to measure from.
  d.delta = s.seen ? pos - d.position : Vec2(0);
  d.position = pos;
  s.seen = true;
  GameObject* hit = Raycast(pos);
  d.pointer_current = hit;
  if (d.pointer_id == kMousePointerId)
    primary_over_ = {pos, hit != nullptr};
  else
    over_[d.pointer_id] = {pos, hit != nullptr};

  if (down) {
    // The nested call clears pressed before the new press overwrites the state, and its delta is
    // zero because position is already updated, so it sends no drag.
    if (s.pressed) Process(s, pos, false, true, true, hover);  // a release we never saw
    d.press_position = pos;
    d.delta = Vec2(0);
    d.eligible_for_click = true;
    d.dragging = false;
    d.use_drag_threshold = true;
    d.press_raycast = hit;
    UpdateEnter(d, hit);
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
    // An object that handles clicks but not downs must still be remembered, or release could not
    // match it.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    d.pointer_press = press;
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    d.pointer_drag = drag;
    // Must follow the reset of use_drag_threshold above, so that a handler's change lasts for this
    // press.
    if (drag)
      Execute<IInitializePotentialDragHandler>(
          drag, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(d); });
    s.pressed = true;
    return;
  }

  if (hover || s.pressed) UpdateEnter(d, hit);

  if (s.pressed) {
    bool moved = d.delta != Vec2(0);
    GameObject* drag = d.pointer_drag.get();
    // Distance is taken from the press position, so slow moves add up: at a 15 pixel threshold,
    // steps of 6 in one direction begin the drag on the third.
    if (drag && moved && !d.dragging && !cancel &&
        (!d.use_drag_threshold || glm::length(pos - d.press_position) >= ThresholdPixels(d))) {
      d.dragging = true;
      d.eligible_for_click = false;
      Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
      GameObject* press = d.pointer_press.get();
      if (press && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
        // Cleared so that release does not send a second up. When the pressed object is also the
        // dragged one, it keeps the press until release.
        d.pointer_press = nullptr;
      }
    }
    // Read again because the handlers above receive the data by reference and may change it. The
    // step that begins a drag also sends its first OnDrag.
    drag = d.pointer_drag.get();
    if (d.dragging && moved && drag) Execute<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(d); });
  }

  if (up && s.pressed) {
    if (GameObject* drag = d.pointer_drag.get(); d.dragging && drag)
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(d); });
    GameObject* press = d.pointer_press.get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
    // Both ends bubble to a handler, so pressing a button's label and releasing on its icon still
    // clicks.
    GameObject* click = GetEventHandler<IPointerClickHandler>(hit);
    if (!cancel && press && press == click && d.eligible_for_click)
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
    d.pointer_press = nullptr;
    d.pointer_drag = nullptr;
    d.press_raycast = nullptr;
    d.dragging = false;
    d.eligible_for_click = false;
    s.pressed = false;
    if (!hover) UpdateEnter(d, nullptr);
  }
}

void EventSystem::ReleaseAll() {
  // Reusing the last position makes the delta zero, so no drag event precedes the up.
  for (auto& [id, s] : pointers_)
    if (s.pressed) Process(s, s.data.position, false, true, true, id == kMousePointerId);
}

void EventSystem::BeginFrame() {
  cache_frame_ = Time::FrameCount();
  over_.clear();
  const std::vector<TouchPoint>& touches = Input::Touches();
  if (!touches.empty()) {
    if (auto it = pointers_.find(kMousePointerId); it != pointers_.end()) {
      PointerState& m = it->second;
      if (m.pressed) Process(m, m.data.position, false, true, true, true);
      // Process ran with hover on and kept the entered object, so the exit is sent here before the
      // entry goes.
      UpdateEnter(m.data, nullptr);
      pointers_.erase(it);
    }
    std::set<int> present;
    for (const TouchPoint& t : touches) {
      present.insert(t.finger_id);
      auto [it, fresh] = pointers_.try_emplace(t.finger_id);
      PointerState& s = it->second;
      if (fresh) s.data.pointer_id = t.finger_id;
      bool down = t.phase == TouchPhase::Began;
      bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      // Such a touch gets no events; its unpressed entry is erased by the loop below and made anew
      // next frame.
      if (!down && !s.pressed && !ended) {  // a touch that began before this system saw it: hover only
        s.data.position = t.position;
        s.seen = true;
        over_[t.finger_id] = {t.position, Raycast(t.position) != nullptr};
        continue;
      }
      Process(s, t.position, down, ended, t.phase == TouchPhase::Canceled, false);
    }
    for (auto it = pointers_.begin(); it != pointers_.end();) {
      PointerState& s = it->second;
      bool gone = !present.count(it->first);
      // The finger disappeared without an Ended or Canceled phase, so its press is cancelled here.
      if (gone && s.pressed) Process(s, s.data.position, false, true, true, false);
      if (gone || !s.pressed) {
        UpdateEnter(s.data, nullptr);
        it = pointers_.erase(it);
      } else {
        ++it;
      }
    }
    Vec2 primary(Input::MousePosition());
    primary_over_ = {primary, Raycast(primary) != nullptr};
  } else {
    for (auto it = pointers_.begin(); it != pointers_.end();) {
      if (it->first == kMousePointerId) {
        ++it;
        continue;
      }
      if (it->second.pressed) Process(it->second, it->second.data.position, false, true, true, false);
      UpdateEnter(it->second.data, nullptr);
      it = pointers_.erase(it);
    }
    // An existing entry is kept, carrying the press and last position over from the previous
    // frame.
    auto [it, fresh] = pointers_.try_emplace(kMousePointerId);
    PointerState& m = it->second;
    m.data.pointer_id = kMousePointerId;
    Process(m, Vec2(Input::MousePosition()), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false,
            true);
  }

  float wheel = Input::ScrollDelta();
  if (wheel != 0) {
    // Scrolling uses its own event data, leaving the tracked pointer's press and drag untouched.
    PointerEventData d;
    d.position = Vec2(Input::MousePosition());
    d.scroll_delta = wheel;
    GameObject* hit = Raycast(d.position);
    d.pointer_current = hit;
    ui_events::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler* h) { h->OnScroll(d); });
  }
}

}  // namespace engine
