// Fixture for user-interface tests: a headless engine with an EventSystem,
// a 720 x 1280 display, a scripted input state and builders for canvases and
// widgets. A probe component records the pointer events it receives.
#pragma once

#include "platform/engine/screen.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/event_handlers.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/engine_fixture.hpp"

#include <string>
#include <vector>

namespace ui_testing {

using namespace engine;

/// Records "name.Event" for every pointer event into a shared log.
class EventProbe : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  PL_COMPONENT(EventProbe)

 public:
  std::vector<std::string>* log = nullptr;
  bool handle_drag = true;
  int last_pointer_id = 0;
  void OnPointerDown(PointerEventData& d) override { Note("Down", d); }
  void OnPointerUp(PointerEventData& d) override { Note("Up", d); }
  void OnPointerClick(PointerEventData& d) override { Note("Click", d); }
  void OnBeginDrag(PointerEventData& d) override { Note("BeginDrag", d); }
  void OnDrag(PointerEventData& d) override { Note("Drag", d); }
  void OnEndDrag(PointerEventData& d) override { Note("EndDrag", d); }

 private:
  void Note(const char* what, const PointerEventData& d) {
    last_pointer_id = d.pointer_id;
    if (log) log->push_back(game_object()->name() + "." + what);
  }
};

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_screen_ = Screen::State();
    SetDisplay(720, 1280);
    events_ = engine_->AddSystem<EventSystem>();
    engine_->SetInputSource([this] { return input_; });
  }
  void TearDown() override {
    EngineTest::TearDown();
    Screen::State() = saved_screen_;
  }

  static void SetDisplay(int w, int h) {
    ScreenState& s = Screen::State();
    s.width = s.display_width = w;
    s.height = s.display_height = h;
    s.safe_area = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }

  /// Root canvas with a 720 x 1280 reference scaler.
  Canvas* MakeCanvas(const std::string& name = "Canvas", int sort_order = 0) {
    GameObject* go = GameObject::Create(name);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({720, 1280});
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortOrder(sort_order);
    return canvas;
  }

  /// UI object with a fixed-size rectangle centred at `centre` (parent units from the parent's centre).
  RectTransform* MakeRect(const std::string& name, Component* parent, Vec2 centre, Vec2 size) {
    GameObject* go = CreateUiObject(name, parent->transform());
    auto* rt = go->GetComponent<RectTransform>();
    rt->Place({0.5f, 0.5f}, centre, size);
    return rt;
  }

  Image* MakeImage(const std::string& name, Component* parent, Vec2 centre, Vec2 size) {
    return MakeRect(name, parent, centre, size)->game_object()->AddComponent<Image>();
  }

  EventProbe* Probe(Component* on) {
    auto* p = on->game_object()->AddComponent<EventProbe>();
    p->log = &seen_;
    return p;
  }

  /// Pixel of a canvas point of the 720 x 1280 reference canvas at the current display.
  static Vec2 Px(Vec2 canvas_point) { return canvas_point * (Canvas::ScreenPixels().x / 720.0f); }

  void PointerFrame(bool down, Vec2 pixel) {
    input_.pointer_down = down;
    input_.pointer_position = pixel;
    Frame();
  }
  /// Press, hold a frame, release, all at one pixel.
  void Tap(Vec2 pixel) {
    PointerFrame(true, pixel);
    PointerFrame(true, pixel);
    PointerFrame(false, pixel);
  }
  /// Press at `from`, move to `to` in `steps` frames, release there.
  void Drag(Vec2 from, Vec2 to, int steps = 6) {
    PointerFrame(true, from);
    for (int i = 1; i <= steps; ++i) PointerFrame(true, from + (to - from) * (static_cast<float>(i) / steps));
    PointerFrame(false, to);
  }
  void TouchFrame(std::vector<TouchPoint> touches) {
    input_.touches = std::move(touches);
    input_.pointer_down = false;
    for (const TouchPoint& t : input_.touches)
      if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
        input_.pointer_down = true;
        input_.pointer_position = t.position;
        break;
      }
    Frame();
  }

  InputState input_;
  EventSystem* events_ = nullptr;
  std::vector<std::string> seen_;  // events the probes received
  ScreenState saved_screen_;
};

}  // namespace ui_testing
