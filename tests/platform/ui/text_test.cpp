/*
 * Lays out text in a label and judges the result from the glyph quads collected for its canvas,
 * compared with the label's rectangle in canvas units. Layout is cached: collecting quads triggers
 * it only after a change that affects glyph placement, and a counter on the text exposes this.
 * Tolerances leave room for the gap between glyph shapes and the line box, so they are not exact
 * font metrics.
 */
#include "platform/ui/text.hpp"

#include "platform/ui/ui_collect.hpp"
#include "ui_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace engine;
using ui_testing::UiTest;

const char* kSentence = "The quick brown fox jumps over the lazy dog again and again";

// Smallest rectangle around all quads, with y pointing up, so y + height is the top edge. The
// inverted start values let the first quad set both corners; an empty list would give a negative
// size.
Rect BoundsOf(const std::vector<UiQuad>& quads) {
  Vec2 lo(1e30f), hi(-1e30f);
  for (const UiQuad& q : quads) {
    lo = glm::min(lo, Vec2(q.rect.x, q.rect.y));
    hi = glm::max(hi, Vec2(q.rect.x + q.rect.width, q.rect.y + q.rect.height));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class TextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a font.
    ASSERT_NE(Text::DefaultFont(), nullptr) << "no default font face on this machine";
    canvas_ = MakeCanvas();
    rect_ = MakeRect("Label", canvas_, {0, 0}, {300, 200});  // canvas x 210..510, y 540..740
    text_ = rect_->game_object()->AddComponent<Text>();
    text_->SetFontSize(32);
  }
  // Returns the quads of the first list only, which suffices because the fixture makes a single
  // canvas.
  std::vector<UiQuad> Quads() {
    std::vector<UiDrawList> lists;
    CollectUi(lists);
    return lists.empty() ? std::vector<UiQuad>{} : lists[0].quads;
  }
  Canvas* canvas_ = nullptr;
  RectTransform* rect_ = nullptr;
  Text* text_ = nullptr;
};

TEST_F(TextTest, WrappedLabelStaysInsideItsRectAndIsLaidOutOnlyWhenItChanges) {
  text_->SetText(kSentence);
  std::vector<UiQuad> quads = Quads();
  std::string s = kSentence;
  // Each character other than a space yields one quad; spaces take up room but draw nothing.
  ASSERT_EQ(quads.size(), static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return c != ' '; })));
  EXPECT_GE(text_->layout().line_count, 3);
  for (const UiQuad& q : quads) {
    EXPECT_EQ(q.texture, text_->layout().atlas);
    EXPECT_GE(q.rect.x, 210 - 1.0f);
    EXPECT_LE(q.rect.x + q.rect.width, 510 + 1.0f);
    EXPECT_LE(q.rect.y + q.rect.height, 740 + 1.0f);
  }
  Rect b = BoundsOf(quads);
  EXPECT_GT(b.y + b.height, 740 - 12);  // upper left: the first line starts at the top
  EXPECT_LT(b.x, 210 + 6);

  // Collecting again and changing the colour both reuse the first layout, so the count stays at 1.
  // New text and a new rectangle size each add one.
  Quads();
  text_->SetColor({1, 0, 0, 1});
  Quads();
  EXPECT_EQ(text_->layout_count(), 1);
  text_->SetText("Short");
  Quads();
  EXPECT_EQ(text_->layout_count(), 2);
  rect_->SetSizeDelta({500, 200});
  Quads();
  EXPECT_EQ(text_->layout_count(), 3);
  EXPECT_EQ(text_->layout().line_count, 1);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
  text_->SetText("Hello");
  struct Case {
    TextAnchor anchor;
    float cx_expect;  // -1 left edge near 210, 0 centre 360, 1 right edge near 510
    float cy_expect;  // 1 top near 740, 0 centre 640, -1 bottom near 540
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, -1, 1},    {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::LowerRight, 1, -1},
      {TextAnchor::UpperCenter, 0, 1},   {TextAnchor::MiddleRight, 1, 0},  {TextAnchor::LowerLeft, -1, -1},
  };
  // Each case checks one horizontal and one vertical expectation; the sign picks the edge or the
  // centre to compare. Centre checks use the middle of the glyph bounds.
  for (const Case& c : cases) {
    text_->SetAlignment(c.anchor);
    Rect b = BoundsOf(Quads());
    std::string what = "anchor " + std::to_string(static_cast<int>(c.anchor));
    if (c.cx_expect < 0) {
      EXPECT_NEAR(b.x, 210, 6) << what;
    }
    if (c.cx_expect == 0) {
      EXPECT_NEAR(b.Center().x, 360, 3) << what;
    }
    if (c.cx_expect > 0) {
      EXPECT_NEAR(b.x + b.width, 510, 6) << what;
    }
    if (c.cy_expect > 0) {
      EXPECT_NEAR(b.y + b.height, 740, 12) << what;
    }
    if (c.cy_expect == 0) {
      EXPECT_NEAR(b.Center().y, 640, 8) << what;
    }
    if (c.cy_expect < 0) {
      EXPECT_NEAR(b.y, 540, 12) << what;
    }
  }
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFitsAndHighDensityStaysSharp) {
  rect_->SetSizeDelta({200, 60});
  text_->SetText(kSentence);
  text_->SetBestFit(true, 8, 60);
  // Asking for the layout is enough to run the fitting; no quads need collecting first. The half
  // unit added to 60 and 200 below absorbs rounding.
  const content::TextLayout& layout = text_->layout();
  EXPECT_LT(text_->applied_font_size(), 30);
  EXPECT_GE(text_->applied_font_size(), 8);
  EXPECT_LE(layout.size.y, 60.5f);
  EXPECT_LE(layout.size.x, 200.5f);

  text_->SetBestFit(false);
  text_->SetText("Sharp");
  float height_1x = BoundsOf(Quads()).height;
  // Doubling the display doubles the canvas scale but leaves canvas units alone, so the two
  // heights are comparable. Only the glyph resolution changes, and the 8 percent margin covers
  // differences between the two bakes.
  SetDisplay(1440, 2560);
  float height_2x = BoundsOf(Quads()).height;
  EXPECT_FLOAT_EQ(text_->layout_scale(), 2);  // glyphs baked at 64 px for a 32 unit font
  EXPECT_NEAR(height_2x, height_1x, height_1x * 0.08f);
}

}  // namespace
