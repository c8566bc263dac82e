/*
 * Checks how anchors, pivot, offsets and the Transform pose combine into a rectangle on the
 * canvas. Each test hangs widgets under one centred panel, changes them or the panel, and reads
 * the result back in canvas units with the origin at the lower left. Changes must show at once in
 * descendants, and pose changes must show in the anchored position. The last test doubles the
 * display scale to tell canvas units from pixels.
 */
#include "platform/ui/rect_transform.hpp"

#include "platform/tween/tween.hpp"
#include "platform/ui/ui_automation.hpp"
#include "ui_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using ui_testing::UiTest;

// Compares to within 0.001 and puts the label in each failure message.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
  EXPECT_NEAR(r.x, x, 1e-3f) << what;
  EXPECT_NEAR(r.y, y, 1e-3f) << what;
  EXPECT_NEAR(r.width, w, 1e-3f) << what;
  EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

// The panel's corner is away from the canvas origin, so mixing up parent and canvas coordinates
// shows in the numbers.
class RectTransformTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MakeCanvas();
    // 400 x 300 panel centred on the 720 x 1280 canvas: x 160..560, y 490..790.
    panel_ = MakeRect("Panel", canvas_, {0, 0}, {400, 300});
  }
  Canvas* canvas_ = nullptr;
  RectTransform* panel_ = nullptr;
};

// Size is the anchor span plus size_delta, and the pivot sits at its anchor point plus pos. For
// "stretch with insets" the width is 400 - 40 = 360 and the centre 360 - 10 = 350, so x = 350 -
// 180 = 170. Offsets run from the anchors to the corners: 170 - 160 = 10 on the left, 530 - 560 =
// -30 on the right.
TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  struct Case {
    const char* what;
    Vec2 amin, amax, pivot, pos, size_delta;
    Rect canvas;           // expected canvas rect
    Vec2 omin, omax;       // expected offsets
  };
  const Case cases[] = {
      {"centre anchor", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {320, 635, 100, 50}, {-40, -5}, {60, 45}},
      {"pivot at lower left", {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 20}, {100, 50}, {370, 660, 100, 50}, {10, 20}, {110, 70}},
      {"stretch with insets", {0, 0}, {1, 1}, {.5f, .5f}, {-10, -10}, {-40, -60}, {170, 510, 360, 240}, {10, 20}, {-30, -40}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {505, 735, 50, 50}, {-55, -55}, {-5, -5}},
      {"horizontal stretch", {0, .5f}, {1, .5f}, {.5f, .5f}, {0, 0}, {-20, 60}, {170, 610, 380, 60}, {10, -30}, {-10, 30}},
  };
  for (const Case& c : cases) {
    GameObject* go = CreateUiObject(c.what, panel_->transform());
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors(c.amin, c.amax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.size_delta);
    rt->SetAnchoredPosition(c.pos);
    ExpectRect(rt->CanvasRect(), c.canvas.x, c.canvas.y, c.canvas.width, c.canvas.height, c.what);
    EXPECT_NEAR(rt->offset_min().x, c.omin.x, 1e-3f) << c.what;
    EXPECT_NEAR(rt->offset_min().y, c.omin.y, 1e-3f) << c.what;
    EXPECT_NEAR(rt->offset_max().x, c.omax.x, 1e-3f) << c.what;
    EXPECT_NEAR(rt->offset_max().y, c.omax.y, 1e-3f) << c.what;
    // The local rect is relative to the pivot.
    Rect local = rt->rect();
    EXPECT_NEAR(local.x, -c.pivot.x * c.canvas.width, 1e-3f) << c.what;
    EXPECT_NEAR(local.y, -c.pivot.y * c.canvas.height, 1e-3f) << c.what;
  }
}

TEST_F(RectTransformTest, OffsetSettersMoveOneCornerAndResizesPropagateDownTheChain) {
  GameObject* go = CreateUiObject("Inset", panel_->transform());
  auto* inset = go->GetComponent<RectTransform>();
  inset->Stretch();
  inset->SetOffsetMin({15, 64});
  // The lower left corner moves to 160 + 15 and 490 + 64 while the upper right stays, so the size
  // shrinks by the same 15 and 64.
  ExpectRect(inset->CanvasRect(), 175, 554, 385, 236, "offset min");
  // Passes the current x back in, so only the top edge moves: 236 - 80 = 156.
  inset->SetOffsetMax({inset->offset_max().x, -80});
  ExpectRect(inset->CanvasRect(), 175, 554, 385, 156, "offset max");
  EXPECT_NEAR(inset->offset_min().y, 64, 1e-3f);

  // A badge pinned to the inset's top-left corner follows when the panel grows.
  GameObject* b = CreateUiObject("Badge", inset->transform());
  auto* badge = b->GetComponent<RectTransform>();
  badge->Place({0, 1}, {0, 0}, {20, 20}, {0, 1});
  ExpectRect(badge->CanvasRect(), 175, 690, 20, 20, "badge");
  // Only the panel is touched. The inset keeps its margins, 600 - 15 = 585 by 500 - 64 - 80 = 356,
  // and its new top at 810 puts the badge at 790.
  panel_->SetSizeDelta({600, 500});  // x 60..660, y 390..890
  ExpectRect(inset->CanvasRect(), 75, 454, 585, 356, "inset after resize");
  ExpectRect(badge->CanvasRect(), 75, 790, 20, 20, "badge after resize");
}

TEST_F(RectTransformTest, TransformPoseMovesScalesAndTurnsAboutThePivot) {
  RectTransform* rt = MakeRect("Card", panel_, {0, 0}, {100, 50});
  Transform* t = rt->transform();

  t->SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(rt->CanvasRect(), 335, 627.5f, 50, 25, "half scale about the centre");
  // The anchored position stays at zero, so the pivot remains at (360, 640) and the rectangle
  // shifts to start there.
  rt->SetPivot({0, 0});  // the pivot now sits at the lower left; scale keeps that corner
  ExpectRect(rt->CanvasRect(), 360, 640, 50, 25, "half scale about the corner");
  t->SetLocalScale({1, 1, 1});
  // Scale and pivot are put back so the turn is measured alone.
  rt->SetPivot({0.5f, 0.5f});

  t->SetLocalEulerAngles({0, 0, 90});
  // The turned 100 x 50 card is reported by its upright bounds, 50 x 100 about the same centre.
  ExpectRect(rt->CanvasRect(), 335, 590, 50, 100, "quarter turn");
  t->SetLocalEulerAngles({0, 0, 0});

  // Moving the Transform moves the widget; the anchored position follows.
  t->SetLocalPosition(t->local_position() + Vec3(30, -10, 0));
  EXPECT_NEAR(rt->anchored_position().x, 30, 1e-4f);
  EXPECT_NEAR(rt->anchored_position().y, -10, 1e-4f);
  tween::LocalMove(t, {0, 100, 0}, 0.1f);
  // Longer than the tween, so the end value is reached. Its x target of 0 also undoes the earlier
  // shift of 30.
  Advance(0.2f);
  EXPECT_NEAR(rt->anchored_position().y, 100, 1e-3f);
  ExpectRect(rt->CanvasRect(), 310, 715, 100, 50, "after the tween");

  // A panel scaled to 0 collapses its children (dialogs grow from there).
  panel_->transform()->SetLocalScale({0, 0, 1});
  EXPECT_NEAR(rt->CanvasRect().width, 0, 1e-4f);
}

TEST_F(RectTransformTest, WorldPositionsAreScreenPixels) {
  SetDisplay(1440, 2560);
  RectTransform* rt = MakeRect("Dot", panel_, {100, 0}, {10, 10});  // canvas (460, 640)
  rt->Sync();
  Vec3 world = rt->transform()->position();
  // The scale is 2, so canvas (460, 640) becomes pixel (920, 1280). The Transform and ScreenRectOf
  // must agree on it.
  EXPECT_NEAR(world.x, 920, 1e-2f);
  EXPECT_NEAR(world.y, 1280, 1e-2f);
  Rect px = ScreenRectOf(rt);
  EXPECT_NEAR(px.Center().x, 920, 1e-2f);
  EXPECT_NEAR(px.width, 20, 1e-3f);
}

}  // namespace
