// Which UI quads can show under a quad that covers its whole canvas.
#include "platform/render/ui_cover.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks how UI drawing finds the quads it can skip because a later one hides them. One helper
// judges a single quad against its canvas and asks a predicate about its texture, another searches
// the lists for the last covering quad, and a third decides from the pixels whether a texture is
// opaque.
UiQuad Whole(Vec2 canvas) {
  UiQuad q;
  q.rect = {0, 0, canvas.x, canvas.y};
  return q;
}

TEST(UiCover, OnlyAnOpaquePlainQuadOverTheWholeCanvasCovers) {
  const Vec2 canvas(720, 1280);
  auto opaque_tex = std::make_shared<TextureData>(), clear_tex = std::make_shared<TextureData>();
  // False for a null texture, yet the untextured white quad below must cover, so its result cannot
  // depend on this answer.
  auto opaque = [&](const TexturePtr& t) { return t == opaque_tex; };
  struct Case {
    const char* what;
    void (*change)(UiQuad&);
    bool covers;
  };
  // Each case changes one property of a fresh covering quad. The larger one spans -10 to 730 by
  // -10 to 1290, and a clip disqualifies even when it equals the canvas.
  const Case cases[] = {
      {"white, whole canvas", [](UiQuad&) {}, true},
      {"larger than the canvas", [](UiQuad& q) { q.rect = {-10, -10, 740, 1300}; }, true},
      {"a pixel short", [](UiQuad& q) { q.rect.width -= 1; }, false},
      {"moved up", [](UiQuad& q) { q.rect.y = 1; }, false},
      {"see-through colour", [](UiQuad& q) { q.color.a = 0.99f; }, false},
      {"rounded corners", [](UiQuad& q) { q.corner_radius = 4; }, false},
      {"soft edge", [](UiQuad& q) { q.softness = 2; }, false},
      {"rotated", [](UiQuad& q) { q.rotation_degrees = 90; }, false},
      {"partly filled", [](UiQuad& q) { q.fill = UiFill::Horizontal; }, false},
      {"clipped", [](UiQuad& q) { q.clip = {0, 0, 720, 1280}; }, false},
  };
  for (const Case& c : cases) {
    UiQuad q = Whole(canvas);
    c.change(q);
    EXPECT_EQ(CoversCanvas(q, canvas, opaque), c.covers) << c.what;
  }
  UiQuad textured = Whole(canvas);
  textured.texture = opaque_tex;
  EXPECT_TRUE(CoversCanvas(textured, canvas, opaque));
  textured.texture = clear_tex;
  EXPECT_FALSE(CoversCanvas(textured, canvas, opaque));
}

TEST(UiCover, DrawingStartsAtTheLastCoveringQuad) {
  auto none = [](const TexturePtr&) { return false; };
  UiQuad small;
  small.rect = {10, 10, 20, 20};
  UiDrawList below, over, top;
  below.canvas_size = over.canvas_size = {720, 1280};
  below.quads = {Whole({720, 1280}), small};
  over.quads = {small, Whole({720, 1280}), small, Whole({720, 1280}), small};
  top.quads = {small};

  std::vector<UiDrawList> lists{below, over, top};
  // Quads 1 and 3 of the second list both cover, and the later wins, so the first list and quads 0
  // to 2 are skipped.
  UiQuadIndex first = FirstShownUiQuad(lists, {90, 160}, none);
  EXPECT_EQ(first.list, 1u);
  EXPECT_EQ(first.quad, 3u);

  // A list without a canvas size spans the target: a quad of the canvas's size no longer covers it.
  lists[1].canvas_size = {0, 0};
  // At 1080 x 1920 the second list's quads fall short, so the cover found is the first quad of the
  // first list, on its own canvas.
  first = FirstShownUiQuad(lists, {1080, 1920}, none);
  EXPECT_EQ(first.list, 0u);
  EXPECT_EQ(first.quad, 0u);

  // Nothing covers: everything is drawn.
  EXPECT_EQ(FirstShownUiQuad({top}, {720, 1280}, none).quad, 0u);
  EXPECT_EQ(FirstShownUiQuad({}, {720, 1280}, none).list, 0u);
}

TEST(UiCover, AnImageIsOpaqueOnlyWithEveryTexelSolidAndItsPixelsAtHand) {
  TextureData t;
  t.width = 2;
  t.height = 2;
  t.rgba.assign(16, 255);
  EXPECT_TRUE(OpaqueTexture(t));
  // Byte 7 is the alpha of the second pixel; one step below 255 is enough to fail.
  t.rgba[7] = 254;
  EXPECT_FALSE(OpaqueTexture(t));
  t.rgba[7] = 255;
  t.format = PixelFormat::kAlpha8;  // coverage, drawn as see-through white
  EXPECT_FALSE(OpaqueTexture(t));
  // Restored so that the missing pixels alone decide the last check.
  t.format = PixelFormat::kRgba8;
  t.ReleasePixels();
  EXPECT_FALSE(OpaqueTexture(t));
}

}  // namespace
}  // namespace engine
