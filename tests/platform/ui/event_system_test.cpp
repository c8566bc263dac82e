/*
 * Checks which object lies under a screen position and which events a press, drag or touch then
 * delivers. The hit tests query the raycast directly against overlapping images. The event tests
 * feed pointer or touch frames through the fixture, while probes append "Name.Event" strings to
 * one shared log. Comparing the whole log checks the order of events and also that no extra ones
 * arrive.
 */
#include "platform/ui/event_system.hpp"

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_mask_2d.hpp"
#include "ui_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using ui_testing::UiTest;
using Events = std::vector<std::string>;

// Middle of the 720 x 1280 display, where images placed at {0, 0} are centred.
const Vec2 kCentre{360, 640};

// Two concentric images: Back spans x 160..560 and Front 260..460. Back is made first, so sibling
// order alone puts Front on top.
class HitTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MakeCanvas();
    back_ = MakeImage("Back", canvas_, {0, 0}, {400, 400});
    front_ = MakeImage("Front", canvas_, {0, 0}, {200, 200});
  }
  // Turns a miss into "none", so hits and misses compare as plain strings.
  static std::string HitName(Vec2 pixel) {
    GameObject* go = EventSystem::Raycast(pixel);
    return go ? go->name() : "none";
  }
  Canvas* canvas_ = nullptr;
  Image* back_ = nullptr;
  Image* front_ = nullptr;
};

TEST_F(HitTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
  EXPECT_EQ(HitName(kCentre), "Front");
  // x = 510 is past Front's edge at 460 but inside Back; the next probe, x = 610, is outside both.
  EXPECT_EQ(HitName(kCentre + Vec2(150, 0)), "Back");
  EXPECT_EQ(HitName(kCentre + Vec2(250, 0)), "none");
  auto all = EventSystem::RaycastAll(kCentre);
  ASSERT_EQ(all.size(), 2u);
  // Results run from front to back, so the covered image comes second.
  EXPECT_EQ(all[1].object->name(), "Back");

  // Reordering takes effect on the next raycast, with no frame in between.
  front_->transform()->SetAsFirstSibling();
  EXPECT_EQ(HitName(kCentre), "Back");
  front_->transform()->SetAsLastSibling();

  Canvas* overlay = MakeCanvas("Overlay", 5);
  MakeImage("Popup", overlay, {0, 0}, {50, 50});
  EXPECT_EQ(HitName(kCentre), "Popup");
  // A lower sort order puts the whole canvas beneath the first one, although it was created later.
  overlay->SetSortOrder(-1);
  EXPECT_EQ(HitName(kCentre), "Front");
}

TEST_F(HitTest, SkipsWhatCannotTakeThePointer) {
  struct Case {
    const char* what;
    // Each pair must restore Front fully, because the cases share the same objects.
    std::function<void()> apply, undo;
  };
  GameObject* front = front_->game_object();
  CanvasGroup* group = front->AddComponent<CanvasGroup>();
  const Case cases[] = {
      {"group does not block raycasts", [&] { group->SetBlocksRaycasts(false); }, [&] { group->SetBlocksRaycasts(true); }},
      {"inactive object", [&] { front->SetActive(false); }, [&] { front->SetActive(true); }},
      {"disabled image", [&] { front_->SetEnabled(false); }, [&] { front_->SetEnabled(true); }},
      {"not a raycast target", [&] { front_->SetRaycastTarget(false); }, [&] { front_->SetRaycastTarget(true); }},
      {"scaled to nothing", [&] { front->transform()->SetLocalScale(Vec3(0)); },
       [&] { front->transform()->SetLocalScale(Vec3(1)); }},
  };
  for (const Case& c : cases) {
    c.apply();
    EXPECT_EQ(HitName(kCentre), "Back") << c.what;
    c.undo();
    // Checking after the undo pins a failed restore on this case and not on the next.
    EXPECT_EQ(HitName(kCentre), "Front") << c.what;
  }
  // A transparent group still takes the pointer: only blocks_raycasts lets it through.
  group->SetAlpha(0);
  EXPECT_EQ(HitName(kCentre), "Front");
}

TEST_F(HitTest, MasksClipTheHitArea) {
  // A 100 x 100 viewport; its 300 x 100 child sticks out to the right.
  RectTransform* view = MakeRect("View", canvas_, {0, 0}, {100, 100});
  view->game_object()->AddComponent<RectMask2D>();
  MakeImage("Row", view, {100, 0}, {300, 100});
  EXPECT_EQ(HitName(kCentre), "Row");
  // x = 480 is also beyond Front's edge at 460, so the clipped point falls through to Back.
  EXPECT_EQ(HitName(kCentre + Vec2(120, 0)), "Back");  // inside the row, outside the viewport
}

TEST_F(HitTest, PointerOverUiForThePointerAndEachFinger) {
  input_.pointer_position = kCentre;
  Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  input_.pointer_position = {20, 20};
  Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  // Without a frame in between: tested afresh at the new position.
  Input::BeginFrame([&] { InputState s = input_; s.pointer_position = kCentre; return s; }());
  // The changed state was passed in as a copy; input_ still holds {20, 20}.
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());

  TouchFrame({{3, TouchPhase::Began, kCentre + Vec2(50, 50)}, {7, TouchPhase::Began, {20, 20}}});
  // Finger 3 is at (410, 690), inside Front; finger 7 is in the empty corner.
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(7));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(9));  // no such finger
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());    // the first touch drives the primary pointer

  front_->game_object()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  // Back needs the same treatment, since it lies under Front and would catch the ray instead.
  back_->game_object()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  TouchFrame({{3, TouchPhase::Stationary, kCentre + Vec2(50, 50)}});
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
}

// A single 300 x 300 pad with a probe on it, which writes to seen_.
class PointerEvents : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MakeCanvas();
    pad_ = MakeImage("Pad", canvas_, {0, 0}, {300, 300});
    Probe(pad_);
  }
  Canvas* canvas_ = nullptr;
  Image* pad_ = nullptr;
};

TEST_F(PointerEvents, TapIsDownUpClickAndSmallWobbleStillClicks) {
  Tap(kCentre);
  EXPECT_EQ(seen_, (Events{"Pad.Down", "Pad.Up", "Pad.Click"}));
  seen_.clear();
  Drag(kCentre, kCentre + Vec2(6, 0), 3);  // below the 10 unit threshold
  EXPECT_EQ(seen_, (Events{"Pad.Down", "Pad.Up", "Pad.Click"}));
}

TEST_F(PointerEvents, DragIsDownBeginDragDragsEndDragUpWithoutClick) {
  Drag(kCentre, kCentre + Vec2(0, 120), 4);
  // Four steps of 30 units: the first already passes the threshold, so BeginDrag and the first
  // Drag come in the same frame. EndDrag precedes Up, and a drag suppresses the click.
  EXPECT_EQ(seen_, (Events{"Pad.Down", "Pad.BeginDrag", "Pad.Drag", "Pad.Drag", "Pad.Drag", "Pad.Drag", "Pad.EndDrag",
                          "Pad.Up"}));
  // The pointer's record outlives the release, with its dragging flag cleared.
  const PointerEventData* d = events_->pointer_data(kMousePointerId);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->dragging);
}

/// Takes presses and clicks but no drags.
class TapOnly : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
  PL_COMPONENT(TapOnly)
 public:
  // Not owned. It must be set before the first event, as the handlers dereference it unchecked.
  Events* log = nullptr;
  void OnPointerDown(PointerEventData&) override { log->push_back("Key.Down"); }
  void OnPointerUp(PointerEventData&) override { log->push_back("Key.Up"); }
  void OnPointerClick(PointerEventData&) override { log->push_back("Key.Click"); }
};

TEST_F(PointerEvents, ReleasingElsewhereDoesNotClickAndEventsBubbleToParents) {
  // The move in the release frame counts: leaving the pad is a drag.
  PointerFrame(true, kCentre);
  PointerFrame(false, {20, 20});
  EXPECT_EQ(seen_, (Events{"Pad.Down", "Pad.BeginDrag", "Pad.Drag", "Pad.EndDrag", "Pad.Up"}));
  seen_.clear();

  // Without a drag handler a long move is no drag; the release must still land on the pressed object.
  Image* key = MakeImage("Key", canvas_, {0, 400}, {200, 200});
  key->game_object()->AddComponent<TapOnly>()->log = &seen_;
  const Vec2 on_key = kCentre + Vec2(0, 400);
  // Ends 60 units from the centre, still inside the key's half width of 100, so it clicks. The
  // next one ends off the key: Up still goes to the pressed object, but Click does not follow.
  Drag(on_key, on_key + Vec2(60, 0), 3);
  Drag(on_key, {20, 20}, 3);
  EXPECT_EQ(seen_, (Events{"Key.Down", "Key.Up", "Key.Click", "Key.Down", "Key.Up"}));
  seen_.clear();

  // An icon without handlers inside the pad: the pad gets the events.
  MakeImage("Icon", pad_, {0, 0}, {40, 40});
  Tap(kCentre);
  EXPECT_EQ(seen_, (Events{"Pad.Down", "Pad.Up", "Pad.Click"}));
}

// Finger 1 taps the pad while finger 4 holds the other image, so neither press may disturb the
// other.
TEST_F(PointerEvents, EachFingerIsItsOwnPointer) {
  Image* other = MakeImage("Other", canvas_, {0, 400}, {200, 200});
  auto* probe = Probe(other);
  const Vec2 a = kCentre, b = kCentre + Vec2(0, 400);
  TouchFrame({{1, TouchPhase::Began, a}});
  TouchFrame({{1, TouchPhase::Stationary, a}, {4, TouchPhase::Began, b}});
  TouchFrame({{1, TouchPhase::Ended, a}, {4, TouchPhase::Stationary, b}});
  TouchFrame({{4, TouchPhase::Moved, b + Vec2(0, 30), {0, 30}}});
  // A cancelled touch closes the drag with EndDrag and Up, without a click.
  TouchFrame({{4, TouchPhase::Canceled, b + Vec2(0, 30)}});
  EXPECT_EQ(seen_, (Events{"Pad.Down", "Other.Down", "Pad.Up", "Pad.Click", "Other.BeginDrag", "Other.Drag",
                          "Other.EndDrag", "Other.Up"}));
  EXPECT_EQ(probe->last_pointer_id, 4);
}

}  // namespace
