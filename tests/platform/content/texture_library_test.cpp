// Procedural textures: gradient stops, seeded tileable noise, anti-aliased
// sprites with shadows, icons and text rendering.
#include "platform/content/texture_library.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::content {
namespace {

// Turns the four bytes of a pixel into 0 to 1 floats, where 255 gives exactly 1, so fully opaque
// and fully clear pixels can be compared without tolerance. Row 0 is the bottom row.
Color At(const TextureData& t, int x, int y) {
  const uint8_t* p = t.Pixel(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void ExpectColorNear(Color a, Color b, float tol = 0.02f) {
  EXPECT_NEAR(a.r, b.r, tol);
  EXPECT_NEAR(a.g, b.g, tol);
  EXPECT_NEAR(a.b, b.b, tol);
  EXPECT_NEAR(a.a, b.a, tol);
}

TEST(TextureLibrary, GradientsFollowTheirStops) {
  const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
  // Stops out of order are sorted; outside them the end colours hold.
  std::vector<ColorStop> stops{{1, blue}, {0, red}, {0.5f, green}};
  ExpectColorNear(SampleGradient(stops, -1), red);
  // 0.25 lies halfway between red at 0 and green at 0.5, so the two mix in equal parts.
  ExpectColorNear(SampleGradient(stops, 0.25f), Color(0.5f, 0.5f, 0));
  ExpectColorNear(SampleGradient(stops, 0.5f), green);
  ExpectColorNear(SampleGradient(stops, 2), blue);

  // With 101 rows, row 50 has 50 rows on either side and meets the green stop at 0.5.
  auto lin = LinearGradient({8, 101, stops, {0.5f, 0}, {0.5f, 1}});  // bottom to top
  ExpectColorNear(At(*lin, 3, 0), red, 0.03f);
  ExpectColorNear(At(*lin, 3, 50), green, 0.03f);
  ExpectColorNear(At(*lin, 3, 100), blue, 0.03f);
  ExpectColorNear(At(*lin, 0, 50), At(*lin, 7, 50), 1e-6f);  // constant across

  // A radius of 0.5 is 32 pixels here: column 48 lies 16 pixels from the centre and gets half the
  // alpha, and the corner, some 45 pixels away, holds the last stop.
  auto rad = RadialGradient({64, 64, {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}}, {0.5f, 0.5f}, 0.5f});
  EXPECT_GT(At(*rad, 32, 32).a, 0.95f);
  EXPECT_NEAR(At(*rad, 48, 32).a, 0.5f, 0.05f);
  EXPECT_EQ(At(*rad, 0, 0).a, 0.0f);
}

TEST(TextureLibrary, NoiseIsSeededBoundedAndTileable) {
  NoiseDesc d{64, 32, 4, 3, 0.5f, 2.0f, 11, Color(0.2f, 0.2f, 0.2f, 1), Color(0.8f, 0.8f, 0.8f, 1)};
  auto a = NoiseTexture(d), b = NoiseTexture(d);
  EXPECT_EQ(a->rgba, b->rgba);
  d.seed = 12;
  EXPECT_NE(NoiseTexture(d)->rgba, a->rgba);
  float lo = 1, hi = 0;
  for (int y = 0; y < a->height; ++y)
    for (int x = 0; x < a->width; ++x) {
      float v = At(*a, x, y).r;
      lo = std::min(lo, v), hi = std::max(hi, v);
    }
  EXPECT_GE(lo, 0.2f - 0.005f);
  EXPECT_LE(hi, 0.8f + 0.005f);
  EXPECT_GT(hi - lo, 0.2f);  // not flat
  // Periodic lattice: the texture wraps without a seam.
  for (float x : {0.3f, 1.7f, 2.5f}) {
    // With a period of 3 by 2, x + 3 and 0.4 + 2 = 2.4 have to land on the same values; Fbm has to
    // keep that period over its summed octaves too.
    EXPECT_NEAR(ValueNoise({x, 0.4f}, 5, {3, 2}), ValueNoise({x + 3, 0.4f}, 5, {3, 2}), 1e-5f);
    EXPECT_NEAR(ValueNoise({x, 0.4f}, 5, {3, 2}), ValueNoise({x, 2.4f}, 5, {3, 2}), 1e-5f);
    EXPECT_NEAR(Fbm({x, 0.4f}, 5, 4, 0.5f, 2, {3, 2}), Fbm({x + 3, 0.4f}, 5, 4, 0.5f, 2, {3, 2}), 1e-5f);
  }
  // Neighbouring pixels across the wrap differ no more than neighbours inside.
  float wrap = 0, inside = 0;
  for (int y = 0; y < a->height; ++y) {
    wrap = std::max(wrap, std::fabs(At(*a, 0, y).r - At(*a, a->width - 1, y).r));
    // Columns 30 and 31 give the size of an ordinary step between neighbours, the yardstick for
    // the step from the last column to the first.
    inside = std::max(inside, std::fabs(At(*a, 30, y).r - At(*a, 31, y).r));
  }
  EXPECT_LT(wrap, inside * 2 + 0.02f);
}

TEST(TextureLibrary, PatternsAlternate) {
  // Two by two cells of 8 pixels: column 12 lies in the second cell, and moving up to row 12 as
  // well returns to the first colour.
  auto checks = ChecksTexture({16, 16, 2, 2, Color(1, 1, 1, 1), Color(0, 0, 0, 1)});
  ExpectColorNear(At(*checks, 2, 2), Color(1, 1, 1, 1));
  ExpectColorNear(At(*checks, 12, 2), Color(0, 0, 0, 1));
  ExpectColorNear(At(*checks, 12, 12), Color(1, 1, 1, 1));
  EXPECT_TRUE(checks->repeat);
  // Four periods over 40 pixels with half of each in the first colour: columns 0 to 4 are white, 5
  // to 9 black, and column 12 is white again.
  auto stripes = StripesTexture({40, 8, Color(1, 1, 1, 1), Color(0, 0, 0, 1), 4, 0, 0.5f});  // 10 px periods
  ExpectColorNear(At(*stripes, 2, 4), Color(1, 1, 1, 1));
  ExpectColorNear(At(*stripes, 7, 4), Color(0, 0, 0, 1));
  ExpectColorNear(At(*stripes, 12, 4), Color(1, 1, 1, 1));
  EXPECT_NEAR(At(*stripes, 4, 0).r, At(*stripes, 4, 7).r, 1e-6f);  // vertical bands
}

TEST(TextureLibrary, SpritesHaveSoftEdgesAndShadows) {
  SpriteDesc d;
  // The padding leaves a rectangle from 10 to 110 across and 10 to 70 up. Pixel (11, 11) is inside
  // it but about 26 pixels from the corner's centre at (30, 30), beyond the radius of 20, and so
  // is cut away.
  d.width = 120, d.height = 80, d.radius_px = 20, d.padding_px = 10;
  d.fill = Color::Hex(0xffb3c6);
  auto plain = RoundedRectSprite(d);
  ExpectColorNear(At(*plain, 60, 40), d.fill);
  EXPECT_EQ(At(*plain, 11, 11).a, 0.0f);   // cut corner
  EXPECT_EQ(At(*plain, 5, 40).a, 0.0f);    // padding
  int partial = 0;
  for (int x = 0; x < 120; ++x) {
    float a = At(*plain, x, 40).a;
    if (a > 0.05f && a < 0.95f) ++partial;
  }
  EXPECT_EQ(partial, 0);  // the straight side lands on a pixel boundary
  // The count is still zero from the row check, so it now holds the soft pixels of the whole
  // sprite.
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) {
      float a = At(*plain, x, y).a;
      if (a > 0.05f && a < 0.95f) ++partial;
    }
  EXPECT_GT(partial, 8);  // rounded corners are anti-aliased
  // Transparent pixels keep the fill colour so filtering does not darken edges.
  ExpectColorNear(Color(At(*plain, 1, 1).r, At(*plain, 1, 1).g, At(*plain, 1, 1).b, 0), Color(d.fill.r, d.fill.g, d.fill.b, 0));

  d.shadow_blur_px = 6, d.shadow_offset_px = {0, -4};
  auto shadowed = RoundedRectSprite(d);
  // The offset moves the shadow down to rows 6 to 66, so row 7 lies within it while row 73 is some
  // 7 pixels beyond its upper edge.
  Color below = At(*shadowed, 60, 7), above = At(*shadowed, 60, 73);
  EXPECT_GT(below.a, 0.05f);
  EXPECT_GT(below.a, above.a);  // the shadow falls downwards
  EXPECT_LT(below.r, 0.2f);     // and is dark
  ExpectColorNear(At(*shadowed, 60, 40), d.fill);

  d.fill_bottom = Color(0, 0, 1, 1);
  d.border_px = 3, d.border = Color(1, 1, 1, 1);
  auto fancy = RoundedRectSprite(d);
  EXPECT_GT(At(*fancy, 60, 20).b, At(*fancy, 60, 60).b);  // bottom tint
  ExpectColorNear(At(*fancy, 60, 68), Color(1, 1, 1, 1));   // border just inside the top edge

  SpriteDesc c;
  c.width = c.height = 64, c.fill = Color(1, 1, 1, 1);
  auto circle = CircleSprite(c);
  EXPECT_EQ(At(*circle, 32, 32).a, 1.0f);
  EXPECT_EQ(At(*circle, 1, 1).a, 0.0f);
  for (int k = 0; k < 64; ++k) EXPECT_NEAR(At(*circle, k, 20).a, At(*circle, 63 - k, 20).a, 1.0f / 255);
}

TEST(TextureLibrary, IconsAreDistinctAntiAliasedShapes) {
  const Icon all[] = {Icon::kHome, Icon::kSpeakerOn, Icon::kSpeakerOff, Icon::kVibrationOn,
                      Icon::kVibrationOff, Icon::kStar, Icon::kClose, Icon::kPlay};
  std::vector<std::vector<uint8_t>> seen;
  for (Icon icon : all) {
    auto t = IconTexture(icon, {64, Color(1, 1, 1, 1)});
    ASSERT_EQ(t->width, 64);
    int solid = 0, soft = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        float a = At(*t, x, y).a;
        solid += a > 0.99f;
        soft += a > 0.01f && a <= 0.99f;
        // Checked in clear pixels as well: the icon's shape lives in alpha alone and the colour
        // stays white.
        EXPECT_EQ(At(*t, x, y).r, 1.0f);
      }
    // More than a twelfth of the square, 341 pixels, has to be solid.
    EXPECT_GT(solid, 64 * 64 / 12) << static_cast<int>(icon);
    EXPECT_GT(soft, 40) << static_cast<int>(icon);
    EXPECT_EQ(At(*t, 0, 0).a, 0.0f);
    for (const auto& other : seen) EXPECT_NE(other, t->rgba);
    seen.push_back(t->rgba);
  }
  // The close cross is mirror symmetric; the house stands upright (roof at the top).
  auto x = IconTexture(Icon::kClose, {48});
  for (int k = 0; k < 48; ++k) EXPECT_NEAR(At(*x, k, 10).a, At(*x, 47 - k, 10).a, 1.0f / 255);
  auto home = IconTexture(Icon::kHome, {64});
  EXPECT_GT(At(*home, 32, 48).a, 0.9f);  // roof below the apex
  EXPECT_EQ(At(*home, 10, 60).a, 0.0f);
}

TEST(TextureLibrary, TextTextureFitsAndInksTheText) {
  auto font = Font::LoadDefault();
  if (!font) GTEST_SKIP() << "no font installed";
  TextTextureDesc d;
  d.size_px = 24;
  d.color = Color(0.2f, 0.1f, 0.4f, 1);
  auto t = TextTexture(*font, "Pop!", d);
  Vec2 size = MeasureText(*font, "Pop!", 24);
  // The texture is the measured text rounded up to whole pixels, plus four in width and in height.
  EXPECT_EQ(t->width, static_cast<int>(std::ceil(size.x)) + 4);
  EXPECT_EQ(t->height, static_cast<int>(std::ceil(size.y)) + 4);
  int inked = 0;
  for (int y = 0; y < t->height; ++y)
    for (int x = 0; x < t->width; ++x) inked += At(*t, x, y).a > 0.5f;
  EXPECT_GT(inked, 40);
  ExpectColorNear(Color(At(*t, 0, 0).r, At(*t, 0, 0).g, At(*t, 0, 0).b, 0), Color(0.2f, 0.1f, 0.4f, 0));
  // A fixed-size texture keeps its size and centres the text.
  d.width = 200, d.height = 60;
  // OXO reads the same mirrored, so centring shows as equal ink in the left and right halves.
  auto fixed = TextTexture(*font, "OXO", d);
  EXPECT_EQ(fixed->width, 200);
  float left = 0, right = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) left += At(*fixed, x, y).a, right += At(*fixed, 199 - x, y).a;
  EXPECT_GT(left, 0);
  EXPECT_NEAR(left / right, 1.0f, 0.1f);
}

}  // namespace
}  // namespace engine::content
