// Painting kit: strokes cover the whole swept capsule and nothing beyond it,
// the running count of differing pixels matches a full recount, repeated
// wipes reach the target exactly, and each stroke marks only its rectangle.
#include "platform/paint/paint_canvas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace engine::paint {
namespace {

// Builds a texture with every pixel set to the same four bytes. Widening w before multiplying
// keeps the byte count from overflowing int.
TexturePtr Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  auto t = std::make_shared<TextureData>();
  t->width = w;
  t->height = h;
  t->rgba.resize(size_t(w) * h * 4);
  for (size_t i = 0; i < t->rgba.size(); i += 4) t->rgba[i] = r, t->rgba[i + 1] = g, t->rgba[i + 2] = b, t->rgba[i + 3] = a;
  return t;
}

// Compares all four channels exactly, without tolerance. Taking the colour as a reference to an
// array lets the compiler insist on four values.
bool IsColour(const TextureData& t, int x, int y, const uint8_t (&c)[4]) {
  const uint8_t* p = t.Pixel(x, y);
  return p[0] == c[0] && p[1] == c[1] && p[2] == c[2] && p[3] == c[3];
}

// The calls in the constructor depend on their order: Reset paints the start image, so that must
// be set first, and TrackTarget comes last so that it counts the painted picture. The same clean
// texture is both what strokes paint and what pixels are compared with. tex is declared before
// canvas, which is built from it.
struct Fixture {
  TexturePtr tex = Solid(128, 96, 0, 0, 0, 255);
  TexturePtr clean = Solid(128, 96, 200, 220, 255, 20);
  PaintCanvas canvas{tex};
  Fixture() {
    canvas.SetStart(Solid(128, 96, 255, 255, 255, 255), Color(0.5f, 0.25f, 1, 1));
    canvas.SetSource(clean);
    canvas.Reset();
    canvas.TrackTarget(clean, 8);
  }
};

TEST(PaintCanvasTest, ResetPaintsStartTimesTintAndCountsEverything) {
  Fixture f;
  // The tint scales each channel and rounds: 255 * 0.5 = 127.5 gives 128, and 255 * 0.25 = 63.75
  // gives 64.
  const uint8_t tinted[4] = {128, 64, 255, 255};
  EXPECT_TRUE(IsColour(*f.tex, 0, 0, tinted));
  EXPECT_TRUE(IsColour(*f.tex, 127, 95, tinted));
  EXPECT_EQ(f.canvas.differing_pixels(), 128 * 96);
  EXPECT_FLOAT_EQ(f.canvas.differing_ratio(), 1.0f);
}

TEST(PaintCanvasTest, FastStrokeLeavesNoGapAndStaysInsideItsCapsule) {
  Fixture f;
  BrushDesc brush;
  brush.radius_px = 6;
  brush.hardness = 1;  // full strength everywhere inside the radius
  brush.strength = 1;
  // The segment is about 135 pixels long and the radius is 6, so painting only at its two ends
  // would leave most of the line untouched.
  f.canvas.Stroke({5, 10}, {120, 80}, brush);  // one frame, a long diagonal wipe
  const uint8_t clean[4] = {200, 220, 255, 20};
  for (float t = 0; t <= 1; t += 0.01f) {
    const Vec2 p = Vec2(5, 10) + (Vec2(120, 80) - Vec2(5, 10)) * t;
    EXPECT_TRUE(IsColour(*f.tex, int(p.x), int(p.y), clean)) << "gap at t = " << t;
  }
  // Nothing more than the radius away from the segment changed.
  int outside_changed = 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 128; ++x) {
      const Vec2 p(x + 0.5f, y + 0.5f), a(5, 10), ab(115, 70);
      // Projects the pixel centre onto the segment and clamps to its ends, so beyond an end the
      // distance is measured to the end point. That gives the rounded caps of the capsule.
      const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
      if (glm::length(p - a - ab * t) > 6.0f && IsColour(*f.tex, x, y, clean)) ++outside_changed;
    }
  EXPECT_EQ(outside_changed, 0);
}

TEST(PaintCanvasTest, RunningCountMatchesAFullRecount) {
  Fixture f;
  std::mt19937 rng(7);
  // Positions reach 10 pixels past each edge, so clipped strokes are counted too. The fixed seed
  // repeats the same strokes on every run.
  std::uniform_real_distribution<float> x(-10, 138), y(-10, 106), r(2, 20), s(0.05f, 1);
  for (int i = 0; i < 60; ++i) {
    BrushDesc brush;
    brush.radius_px = r(rng);
    brush.strength = s(rng);
    brush.hardness = s(rng);
    f.canvas.Stroke({x(rng), y(rng)}, {x(rng), y(rng)}, brush);
  }
  const int running = f.canvas.differing_pixels();
  // These two bounds make sure the picture is partly wiped; a count of none or all would make the
  // recount a weak check.
  EXPECT_GT(running, 0);
  EXPECT_LT(running, 128 * 96);
  f.canvas.TrackTarget(f.clean, 8);  // full scan
  EXPECT_EQ(f.canvas.differing_pixels(), running);
}

TEST(PaintCanvasTest, SoftWipesHeldStillReachTheTargetExactly) {
  Fixture f;
  BrushDesc brush;
  // The farthest corner is 80 pixels from the centre, so each stroke covers the whole texture.
  brush.radius_px = 200;
  brush.hardness = 0.2f;
  brush.strength = 0.3f;
  // A stroke returns 0 once it changes nothing, which ends the loop. The limit of 400 catches a
  // blend that keeps changing pixels without settling.
  int frames = 0;
  while (f.canvas.Stroke({64, 48}, {64, 48}, brush) > 0 && frames < 400) ++frames;
  EXPECT_LT(frames, 400);
  EXPECT_EQ(f.canvas.differing_pixels(), 0);
  EXPECT_FLOAT_EQ(f.canvas.differing_ratio(), 0.0f);
  EXPECT_EQ(f.tex->rgba, f.clean->rgba);  // exactly the target, not just within tolerance
}

TEST(PaintCanvasTest, StrokesMarkOnlyTheirRectangleAndResetMarksAll) {
  Fixture f;
  f.tex->ClearDirtyRect();
  const uint64_t v = f.tex->version;
  BrushDesc brush;
  brush.radius_px = 4;
  brush.hardness = 1;
  f.canvas.Stroke({20, 20}, {30, 20}, brush);
  EXPECT_GT(f.tex->version, v);
  ASSERT_TRUE(f.tex->has_dirty_rect());
  // dirty_from holds the version from before the first change, so the rectangle describes
  // everything that changed since v.
  EXPECT_EQ(f.tex->dirty_from, v);
  // With radius 4 the stroke spans x 16 to 34 and y 16 to 24; the limits allow one more pixel on
  // each side.
  EXPECT_GE(f.tex->dirty_x0, 15);
  EXPECT_LE(f.tex->dirty_x1, 35);
  EXPECT_GE(f.tex->dirty_y0, 15);
  EXPECT_LE(f.tex->dirty_y1, 25);
  f.canvas.Stroke({100, 80}, {100, 80}, brush);  // grows to the union
  EXPECT_GE(f.tex->dirty_x1, 100);
  EXPECT_GE(f.tex->dirty_y1, 80);
  EXPECT_EQ(f.tex->dirty_from, v);
  f.canvas.Reset();
  EXPECT_FALSE(f.tex->has_dirty_rect());
  // A stroke entirely off the texture changes nothing.
  const uint64_t after = f.tex->version;
  EXPECT_EQ(f.canvas.Stroke({-50, -50}, {-30, -60}, brush), 0);
  EXPECT_EQ(f.tex->version, after);
}

}  // namespace
}  // namespace engine::paint
