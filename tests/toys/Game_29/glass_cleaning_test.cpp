// Glass cleaning on its real scene: a finger wipe clears a band of the pane,
// and the pane turns dirty again in the very frame that less than 0.001 of it
// is left to wipe (also when it starts clean).
#include "support/toys/toy_fixture.hpp"

#include "platform/paint/paintable_texture.hpp"
#include "platform/paint/texture_change_counter.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_29/clean_script.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

class GlassCleaningTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(29);
    engine::GameObject* pane = world().Find("GlassPane");
    ASSERT_NE(pane, nullptr);
    paint_ = pane->GetComponent<engine::PaintableTexture>();
    counter_ = pane->GetComponent<engine::TextureChangeCounter>();
    ASSERT_NE(paint_, nullptr);
    ASSERT_NE(counter_, nullptr);
    ASSERT_NE(pane->GetComponent<Game_29::CleanScript>(), nullptr);
  }
  // Texture pixel under a screen point.
  Vec2 Texel(Vec2 screen) {
    Vec2 t;
    EXPECT_TRUE(paint_->ScreenToTexture(screen, &t));
    return t;
  }
  // Wipes everything but a disc round `keep` (texture pixels) straight to clean glass.
  void CleanAllBut(Vec2 keep, float radius) {
    engine::paint::PaintCanvas* c = paint_->canvas();
    engine::paint::BrushDesc b;
    b.radius_px = 3;
    b.hardness = 1;
    for (int y = 0; y < c->height(); y += 2)
      for (int x = 0; x < c->width(); x += 2)
        if (glm::length(Vec2(x + 1, y + 1) - keep) > radius + 4) c->Stroke({x + 1.0f, y + 1.0f}, {x + 1.0f, y + 1.0f}, b);
  }
  engine::PaintableTexture* paint_ = nullptr;
  engine::TextureChangeCounter* counter_ = nullptr;
};

TEST_F(GlassCleaningTest, AWipeClearsABandAndLeavesTheRestDirty) {
  Frame();
  EXPECT_GT(counter_->ratio(), 0.99f);
  const Vec2 centre = ScreenPointOf("GlassPane");
  const Vec2 from = centre + Vec2(-200, 0), to = centre + Vec2(200, 0);
  PointerDown(from);
  Drag(from, to, 5);  // 80 pixels a frame: the stroke must still be unbroken
  PointerUp();
  EXPECT_LT(counter_->ratio(), 0.97f);
  EXPECT_GT(counter_->ratio(), 0.5f);
  // Along the wiped line the glass is clear; well above it the grime stays.
  const engine::TextureData& tex = *paint_->texture();
  for (float t = 0; t <= 1.0f; t += 0.05f) {
    const Vec2 p = Texel(from + (to - from) * t);
    EXPECT_LT(tex.Pixel(int(p.x), int(p.y))[3], 100) << "dirty at t = " << t;
  }
  const Vec2 above = Texel(centre + Vec2(0, 180));
  EXPECT_GT(tex.Pixel(int(above.x), int(above.y))[3], 200);
}

TEST_F(GlassCleaningTest, ResetsInTheFrameTheLastSpotIsWiped) {
  Frame();
  const Vec2 spot_screen = ScreenPointOf("GlassPane") + Vec2(60, -40);
  const Vec2 spot = Texel(spot_screen);
  CleanAllBut(spot, 16);
  Frame();
  ASSERT_GE(counter_->ratio(), 0.001f) << "the spot left must still count";
  ASSERT_LT(counter_->ratio(), 0.01f);
  // Hold the finger on the spot: the frame whose wipe takes the ratio under 0.001 ends dirty.
  PointerDown(spot_screen);
  bool reset = false;
  for (int i = 0; i < 60 && !reset; ++i) {
    EXPECT_GE(counter_->ratio(), 0.001f) << "a clean pane was seen after a frame";
    Frame();
    reset = counter_->ratio() > 0.9f;
  }
  EXPECT_TRUE(reset);
  PointerUp();
}

TEST_F(GlassCleaningTest, APaneThatStartsCleanIsMadeDirtyAtOnce) {
  Frame();
  CleanAllBut({-100, -100}, 0);
  ASSERT_LT(counter_->ratio(), 0.001f);
  Frame();
  EXPECT_GT(counter_->ratio(), 0.99f);
}

TEST_F(GlassCleaningTest, EveryFingerWipesItsOwnStroke) {
  Frame();
  const Vec2 c = ScreenPointOf("GlassPane");
  const Vec2 left = c + Vec2(-180, 150), right = c + Vec2(180, -150);
  using engine::TouchPhase;
  Touches({{0, TouchPhase::Began, left}, {1, TouchPhase::Began, right}});
  Touches({{0, TouchPhase::Moved, left + Vec2(0, -120)}, {1, TouchPhase::Moved, right + Vec2(0, 120)}});
  Touches({{0, TouchPhase::Ended, left + Vec2(0, -120)}, {1, TouchPhase::Ended, right + Vec2(0, 120)}});
  const engine::TextureData& tex = *paint_->texture();
  for (Vec2 p : {left + Vec2(0, -60), right + Vec2(0, 60)}) {
    const Vec2 t = Texel(p);
    EXPECT_LT(tex.Pixel(int(t.x), int(t.y))[3], 100);
  }
  const Vec2 between = Texel(c);
  EXPECT_GT(tex.Pixel(int(between.x), int(between.y))[3], 200) << "no stroke joins the two fingers";
}

}  // namespace
