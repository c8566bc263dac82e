/*
 * Checks the scaling arithmetic on a scaler by itself, then its effect on a live canvas whose
 * widget is measured in screen pixels before and after the display changes.
 */
#include "platform/ui/canvas_scaler.hpp"

#include "platform/ui/ui_automation.hpp"
#include "ui_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;
using ui_testing::UiTest;

// For 1080 x 2400 the width ratio is 1080 / 720 = 1.5 and the height ratio 2400 / 1280 = 1.875.
// Match 0 takes the first, 1 the second, and 0.5 their geometric mean, about 1.677. Canvas size is
// pixels divided by scale: 1080 / 1.875 = 576.
TEST_F(UiTest, CanvasScalerSizesTheCanvasForTheScreen) {
  struct Case {
    Vec2 pixels;
    float match;
    float scale;
    Vec2 size;
  };
  const Case cases[] = {
      {{720, 1280}, 0, 1, {720, 1280}},
      {{1440, 2560}, 0, 2, {720, 1280}},
      {{1080, 2400}, 0, 1.5f, {720, 1600}},  // tall phone, match width: extra height
      {{1080, 2400}, 1, 1.875f, {576, 1280}},  // match height: narrower canvas
      {{1080, 2400}, 0.5f, std::sqrt(1.5f * 1.875f), Vec2(1080, 2400) / std::sqrt(1.5f * 1.875f)},
  };
  CanvasScaler scaler;
  scaler.SetReferenceResolution({720, 1280});
  for (const Case& c : cases) {
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.ScaleFactorFor(c.pixels), c.scale, 1e-4f) << c.pixels.x << "x" << c.pixels.y;
    Vec2 size = scaler.CanvasSizeFor(c.pixels);
    EXPECT_NEAR(size.x, c.size.x, 1e-2f);
    EXPECT_NEAR(size.y, c.size.y, 1e-2f);
  }
  scaler.SetUiScaleMode(CanvasScaleMode::ConstantPixelSize);
  scaler.SetScaleFactor(2);
  // The reference resolution no longer counts: 800 / 2 = 400.
  EXPECT_FLOAT_EQ(scaler.CanvasSizeFor({800, 600}).x, 400);
}

TEST_F(UiTest, CanvasFollowsTheDisplayAndPlacesWidgetsOnScreen) {
  Canvas* canvas = MakeCanvas();
  // A 200 x 100 button pinned 20 units above the bottom centre.
  RectTransform* rt = CreateUiObject("Button", canvas->transform())->GetComponent<RectTransform>();
  rt->Place({0.5f, 0}, {0, 20}, {200, 100}, {0.5f, 0});

  Rect a = ScreenRectOf(rt);
  // Half of 720 less half the width: 360 - 100.
  EXPECT_NEAR(a.x, 260, 1e-3f);
  EXPECT_NEAR(a.y, 20, 1e-3f);
  EXPECT_NEAR(a.width, 200, 1e-3f);

  SetDisplay(1080, 2400);  // scale 1.5, canvas 720 x 1600
  EXPECT_NEAR(canvas->size().y, 1600, 1e-2f);
  Rect b = ScreenRectOf(rt);
  // The centre moves to 540 pixels and half the width is now 150, so the left edge is at 390.
  EXPECT_NEAR(b.x, 390, 1e-3f);
  EXPECT_NEAR(b.y, 30, 1e-3f);
  EXPECT_NEAR(b.width, 300, 1e-3f);
  EXPECT_NEAR(b.height, 150, 1e-3f);
}

}  // namespace
