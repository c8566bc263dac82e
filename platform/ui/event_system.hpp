// EventSystem: turns each frame's engine::Input into user-interface pointer
// events. It is an EngineSystem (add it once: engine.AddSystem<EventSystem>())
// and runs in its BeginFrame, right after input is read and before any
// component's Update, so a button's click handlers run before toys look at the
// same frame's input.
//
// Pointers: while touches exist each finger is its own pointer (pointer id =
// finger id); otherwise the mouse is pointer kMousePointerId. Per pointer:
//   press    -> PointerDown to the nearest handler above the hit object
//               (InitializePotentialDrag to the nearest drag handler)
//   move     -> once beyond the drag threshold (10 canvas units by default,
//               i.e. reference-resolution pixels): BeginDrag; a press held by
//               another object gets PointerUp and loses its click; then Drag
//               on every movement
//   release  -> EndDrag (when dragging), PointerUp, and PointerClick when the
//               object under the release is the pressed one and no drag began
// Hover: the mouse sends PointerEnter/Exit as it moves; a touch enters on
// press, follows the finger while held and exits at release.
// Hit testing walks the root canvases top down (higher sort order first, later
// siblings first), takes only active, enabled graphics with raycast_target,
// skips subtrees whose CanvasGroup does not block raycasts and points clipped
// away by a mask.
#pragma once

#include "platform/engine/engine_system.hpp"
#include "platform/math/math_types.hpp"
#include "platform/ui/event_handlers.hpp"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  Vec2 canvas_point{0};  // the pixel in that canvas's units
};

class EventSystem final : public EngineSystem {
 public:
  EventSystem();
  ~EventSystem() override;

  /// The live event system (the last one made), or nullptr.
  static EventSystem* Current();

  /// True when the primary pointer (mouse, or the first touch) is over a raycast-target graphic
  /// of an active canvas. Uses this frame's hit test when the pointer has not moved since.
  static bool IsPointerOverGameObject();
  /// The same for the touch with `finger_id` (false when no such touch exists this frame;
  /// kMousePointerId asks about the primary pointer).
  static bool IsPointerOverGameObject(int finger_id);
  /// Every raycast target under a screen pixel, topmost first.
  static std::vector<RaycastResult> RaycastAll(Vec2 pixel);
  /// The object of the topmost raycast target under a pixel, or nullptr.
  static GameObject* Raycast(Vec2 pixel);

  /// Drag threshold in canvas units (scaled to pixels by the pressed canvas).
  float drag_threshold() const { return drag_threshold_; }
  void SetDragThreshold(float units) { drag_threshold_ = units; }
  /// State of a tracked pointer (pressed or hovering), or nullptr.
  const PointerEventData* pointer_data(int pointer_id) const;
  /// Ends every press and drag now (up and end-drag sent, no clicks).
  void ReleaseAll();

  void BeginFrame() override;
  const char* name() const override { return "EventSystem"; }

 private:
  struct PointerState {
    PointerEventData data;
    bool pressed = false;
    bool seen = false;
  };
  void Process(PointerState& s, Vec2 pos, bool down, bool up, bool cancel, bool hover);
  void UpdateEnter(PointerEventData& d, GameObject* hit);
  float ThresholdPixels(const PointerEventData& d) const;

  std::map<int, PointerState> pointers_;
  float drag_threshold_ = 10;
  struct OverCache {
    Vec2 position;
    bool over;
  };
  std::map<int, OverCache> over_;
  OverCache primary_over_{};
  uint64_t cache_frame_ = ~uint64_t(0);
};

}  // namespace engine
