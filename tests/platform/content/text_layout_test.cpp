// Fonts and text layout: loading with fallbacks, UTF-8 decoding, atlas
// orientation and growth, word wrapping and alignment in a box.
#include "platform/content/text_layout.hpp"

#include "platform/log/log.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::content {
namespace {

// The tests share one font, and with it the atlases the font keeps per pixel size, so a size baked
// by one test can still be there in the next. Checks that an atlas is absent therefore use sizes
// 61, 62 and 78, which the other tests leave alone.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Log::SetEcho(false);
    font_ = Font::LoadDefault();
    Log::SetEcho(true);
  }
  static void TearDownTestSuite() { font_.reset(); }
  // Skipping here keeps the test bodies from running, so they can dereference font_ without a
  // check of their own.
  void SetUp() override {
    if (!font_) GTEST_SKIP() << "no font installed";
  }

  // Code points of the quads on each line.
  static std::vector<std::u32string> Lines(const TextLayout& l) {
    std::vector<std::u32string> out(l.line_count);
    for (const auto& q : l.quads) out[q.line].push_back(q.codepoint);
    return out;
  }
  static float MinX(const TextLayout& l) {
    float v = 1e9f;
    for (const auto& q : l.quads) v = std::min(v, q.rect.x);
    return v;
  }
  static float MinY(const TextLayout& l) {
    float v = 1e9f;
    for (const auto& q : l.quads) v = std::min(v, q.rect.y);
    return v;
  }

  static FontPtr font_;
};

FontPtr TextLayoutTest::font_;

TEST(Font, MissingFilesGiveNullAndOneClearLogLine) {
  // The capture has to exist before the load, or the error line would be missed; turning echo off
  // does not keep the line from it.
  LogCapture capture;
  Log::SetEcho(false);
  auto font = Font::Load({"/nonexistent/a.ttf", "/nonexistent/b.ttf"});
  Log::SetEcho(true);
  EXPECT_EQ(font, nullptr);
  EXPECT_EQ(capture.Count("/nonexistent/a.ttf, /nonexistent/b.ttf", LogLevel::Error), 1);
}

TEST(Utf8, DecodesMultiByteAndReplacesMalformedBytes) {
  struct Case {
    std::string in;
    std::u32string out;
  };
  // Each malformed byte yields its own U+FFFD and decoding resumes at the next byte. The bytes ED
  // A0 80 would combine to 0xD800, a surrogate, so they give three replacements instead of one
  // code point; the x after the stray 80 survives.
  const Case cases[] = {
      {"Az", U"Az"},
      {"\xC3\xA9\xC5\x81", {0xE9, 0x141}},            // é Ł
      {"\xE2\x82\xAC", {0x20AC}},                      // €
      {"\xF0\x9F\x98\x80!", {0x1F600, '!'}},           // four bytes
      {"\x80x", {0xFFFD, 'x'}},                        // stray continuation
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},                  // overlong
      {"\xE2\x82", {0xFFFD, 0xFFFD}},                  // truncated
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},      // surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

TEST_F(TextLayoutTest, LatinTextDecodesToRealGlyphs) {
  TextLayout l = LayoutText(*font_, "Łódź Ærø ß €", 24);
  std::u32string cps;
  for (const auto& q : l.quads) cps.push_back(q.codepoint);
  // Nine code points for a text with three spaces: spaces get no quad.
  EXPECT_EQ(cps, (std::u32string{0x141, 0xF3, 'd', 0x17A, 0xC6, 'r', 0xF8, 0xDF, 0x20AC}));
  GlyphAtlas& atlas = font_->Atlas(24);
  for (char32_t c : cps) EXPECT_FALSE(atlas.Get(c).missing) << static_cast<uint32_t>(c);
  // A code point no face has still occupies a box.
  const Glyph& cjk = atlas.Get(0x4E00);
  EXPECT_TRUE(cjk.missing);
  EXPECT_GT(cjk.size.x, 0);
  EXPECT_GT(cjk.advance, 0);
}

TEST_F(TextLayoutTest, AtlasRowsRunBottomUpAndUvsPointAtInk) {
  GlyphAtlas& atlas = font_->Atlas(40);
  const TextureData& tex = *atlas.texture();
  const Glyph& t = atlas.Get('T');
  ASSERT_GT(t.size.x, 0);
  // The uv rectangle is a fraction of the texture, so scaling by its size gives the pixel corner;
  // rounding removes the float error that a plain cast could turn into the neighbouring pixel.
  int x0 = static_cast<int>(std::lround(t.uv.x * tex.width)), y0 = static_cast<int>(std::lround(t.uv.y * tex.height));
  int w = static_cast<int>(t.size.x), h = static_cast<int>(t.size.y);
  auto row_ink = [&](int r) {
    int sum = 0;
    for (int i = 0; i < w; ++i) sum += tex.Pixel(x0 + i, y0 + r)[0];
    return sum;
  };
  // One coverage byte a pixel.
  ASSERT_EQ(tex.format, PixelFormat::kAlpha8);
  ASSERT_EQ(tex.rgba.size(), tex.byte_size());
  // The bar of a T is at the top: high rows carry more ink than low ones.
  EXPECT_GT(row_ink(h - 3), 3 * row_ink(3));
  // The quad's padding rows are clear.
  EXPECT_EQ(row_ink(0), 0);
  EXPECT_EQ(row_ink(h - 1), 0);
  // Baseline sits at the glyph's bottom: a T has no descender.
  EXPECT_NEAR(t.offset.y, -1.0f, 1.0f);
  EXPECT_GT(atlas.Get('g').offset.y, -0.4f * 40 - 2);
  EXPECT_LT(atlas.Get('g').offset.y, -2.0f);
}

// Coverage bytes of a glyph's quad, row by row.
std::vector<uint8_t> Cell(const TextureData& tex, const Glyph& g) {
  const int x0 = static_cast<int>(std::lround(g.uv.x * tex.width)), y0 = static_cast<int>(std::lround(g.uv.y * tex.height));
  std::vector<uint8_t> out;
  for (int y = 0; y < g.size.y; ++y)
    for (int x = 0; x < g.size.x; ++x) out.push_back(tex.Pixel(x0 + x, y0 + y)[0]);
  return out;
}

TEST_F(TextLayoutTest, AtlasGrowsAndKeepsGlyphsValid) {
  GlyphAtlas& atlas = font_->Atlas(64);
  uint32_t gen = atlas.generation();
  const std::vector<uint8_t> a_before = Cell(*atlas.texture(), atlas.Get('A'));
  // The two loops ask for 432 and 96 code points at 64 pixels, enough to outgrow the first
  // texture.
  for (uint32_t c = 0xA0; c < 0x250; ++c) atlas.Get(c);  // Latin-1 and Latin Extended A/B
  for (uint32_t c = 0x400; c < 0x460; ++c) atlas.Get(c);  // Cyrillic, partly from the fallback face
  EXPECT_GT(atlas.generation(), gen);
  // Texture and glyphs are fetched again after the growth, because a larger texture changes the
  // fractions in uv even where the pixels stay the same.
  const TextureData& tex = *atlas.texture();
  EXPECT_EQ(Cell(tex, atlas.Get('A')), a_before) << "a glyph baked before the growth keeps its ink";
  for (uint32_t c : {U'A', U'\u0150', U'\u0416'}) {
    const Glyph& g = atlas.Get(c);
    ASSERT_GT(g.size.x, 0);
    EXPECT_LE(g.uv.y + g.uv.height, 1.0f + 1e-6f);
    int x0 = static_cast<int>(std::lround(g.uv.x * tex.width)), y0 = static_cast<int>(std::lround(g.uv.y * tex.height));
    EXPECT_NEAR(g.uv.width * tex.width, g.size.x, 1e-3f);
    EXPECT_NEAR(g.uv.height * tex.height, g.size.y, 1e-3f);
    int ink = 0;
    for (int y = 0; y < g.size.y; ++y)
      for (int x = 0; x < g.size.x; ++x) ink += tex.Pixel(x0 + x, y0 + y)[0] > 128;
    EXPECT_GT(ink, 30) << static_cast<uint32_t>(c);
  }
}

TEST_F(TextLayoutTest, AtlasesAreSizedToTheirGlyphsAndDroppedWhenNothingDrawsThem) {
  std::string ascii;
  for (char c = 33; c < 127; ++c) ascii.push_back(c);
  // The layout holds its atlas, which is what keeps size 77 alive while later sizes come and go.
  TextLayout held = LayoutText(*font_, ascii, 77);
  const GlyphAtlas* atlas = font_->FindAtlas(77);
  ASSERT_NE(atlas, nullptr);
  // Sums the quad areas: the atlas may take up to four times that, which leaves room for packing
  // gaps but not for one large fixed size.
  float cells = 0;
  for (const auto& q : held.quads) cells += q.rect.width * q.rect.height;
  EXPECT_LE(static_cast<float>(held.atlas->width) * held.atlas->height, 4 * cells);

  { TextLayout dropped = LayoutText(*font_, "Plumora", 78); }
  TextLayout other = LayoutText(*font_, "Pick a toy", 79);  // a new size drops 78, which nothing holds
  EXPECT_EQ(font_->FindAtlas(78), nullptr);
  EXPECT_EQ(font_->FindAtlas(77), atlas) << "a size a layout still holds stays";
  EXPECT_NE(font_->FindAtlas(79), nullptr);
}

TEST_F(TextLayoutTest, MeasuringAgreesWithLayoutAndBakesNothing) {
  const std::string text = "Ambient Mixer \xC3\xA9t\xC3\xA9\nblend your own calm";
  TextLayoutDesc d;
  d.width = 150;
  d.line_spacing = 1.2f;
  for (float px : {61.0f, 62.0f}) {
    // Measuring comes before the layout, since LayoutText bakes an atlas for this size and the
    // null check would then fail.
    Vec2 measured = MeasureText(*font_, text, px, d);
    EXPECT_EQ(font_->FindAtlas(static_cast<int>(px)), nullptr) << px;
    // Compared without tolerance, so both paths have to break lines and add widths identically,
    // over the newline as well as the 150 pixel limit.
    EXPECT_EQ(measured, LayoutText(*font_, text, px, d).size) << px;
  }
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
  const std::string text = "soft bubbles pop under a gentle finger";
  for (float width : {90.0f, 130.0f, 170.0f, 260.0f}) {
    SCOPED_TRACE(width);
    TextLayoutDesc d;
    d.width = width;
    TextLayout l = LayoutText(*font_, text, 20, d);
    ASSERT_GT(l.line_count, 1);
    // Every line fits, holds whole words only, and the words come back in order.
    std::u32string expected;
    for (char c : text) expected.push_back(static_cast<char32_t>(c));
    EXPECT_LE(l.size.x, width + 0.01f);
    for (const auto& ln : Lines(l)) EXPECT_FALSE(ln.empty());
    auto words = [&] {
      std::vector<std::u32string> w(1);
      for (char32_t c : expected) {
        if (c == ' ') w.emplace_back();
        else w.back().push_back(c);
      }
      return w;
    }();
    size_t wi = 0;
    for (const auto& ln : Lines(l)) {
      // Spaces have no quads, so a line such as soft bubbles arrives as softbubbles. Words are
      // peeled off its front in turn: soft, then bubbles. A word cut by the wrapping leaves a rest
      // shorter than the word, and the comparison fails.
      std::u32string rest = ln;
      while (!rest.empty()) {
        ASSERT_LT(wi, words.size());
        ASSERT_EQ(rest.compare(0, words[wi].size(), words[wi]), 0);
        rest.erase(0, words[wi].size());
        ++wi;
      }
    }
    EXPECT_EQ(wi, words.size());
  }
  // Without a width, or with wrapping off, the text stays on one line.
  EXPECT_EQ(LayoutText(*font_, text, 20).line_count, 1);
  TextLayoutDesc nowrap;
  nowrap.width = 60, nowrap.wrap = false;
  EXPECT_EQ(LayoutText(*font_, text, 20, nowrap).line_count, 1);
}

TEST_F(TextLayoutTest, LongWordsBreakAnywhereAndNewlinesStartLines) {
  TextLayoutDesc d;
  d.width = 50;
  TextLayout l = LayoutText(*font_, "abcdefghijklmnop", 20, d);
  EXPECT_GT(l.line_count, 2);
  EXPECT_LE(l.size.x, 50.01f);
  // All 16 letters keep one quad each: breaking inside the word neither drops a letter nor adds a
  // hyphen.
  EXPECT_EQ(l.quads.size(), 16u);

  TextLayout two = LayoutText(*font_, "a\nb", 20);
  EXPECT_EQ(two.line_count, 2);
  // Two lines are one baseline step plus the extent of a line; Descent is subtracted because it is
  // negative below the baseline.
  EXPECT_NEAR(two.size.y, font_->Ascent(20) - font_->Descent(20) + font_->LineHeight(20), 1e-3f);
  // A trailing newline opens a second, empty line, while an empty text has none at all.
  EXPECT_EQ(LayoutText(*font_, "a\n", 20).line_count, 2);
  EXPECT_EQ(LayoutText(*font_, "", 20).line_count, 0);
  EXPECT_EQ(LayoutText(*font_, "", 20).size, Vec2(0));
  // Line spacing scales the step between baselines.
  TextLayoutDesc wide;
  wide.line_spacing = 1.5f;
  TextLayout spaced = LayoutText(*font_, "a\nb", 20, wide);
  // Two lines have one step between them, so a spacing of 1.5 adds half a line height.
  EXPECT_NEAR(spaced.size.y - two.size.y, 0.5f * font_->LineHeight(20), 1e-3f);
}

TEST_F(TextLayoutTest, AlignsInsideTheBox) {
  const float W = 300, H = 120;
  auto layout = [&](HAlign h, VAlign v) {
    TextLayoutDesc d;
    d.width = W, d.height = H, d.h_align = h, d.v_align = v;
    return LayoutText(*font_, "Hello", 24, d);
  };
  TextLayout tl = layout(HAlign::kLeft, VAlign::kTop);
  float w = tl.size.x, h = tl.size.y;
  EXPECT_NEAR(w, MeasureText(*font_, "Hello", 24).x, 1e-4f);
  EXPECT_EQ(tl.box, Vec2(W, H));
  EXPECT_GE(MinX(tl), -2.0f);
  EXPECT_LE(MinX(tl), 4.0f);
  // Shifts are measured against the left-aligned layout, so the side bearing of the H cancels out.
  EXPECT_NEAR(MinX(layout(HAlign::kCenter, VAlign::kTop)) - MinX(tl), std::round((W - w) / 2), 1.0f);
  EXPECT_NEAR(MinX(layout(HAlign::kRight, VAlign::kTop)) - MinX(tl), std::round(W - w), 1.0f);
  float top_y = MinY(tl);
  // y grows upwards, so middle and bottom alignment lower the quads and the differences are
  // positive: with a text 30 high in the box of 120 they would be 45 and 90.
  EXPECT_NEAR(top_y - MinY(layout(HAlign::kLeft, VAlign::kMiddle)), (H - h) / 2, 1.0f);
  EXPECT_NEAR(top_y - MinY(layout(HAlign::kLeft, VAlign::kBottom)), H - h, 1.0f);
  // Top alignment puts the first baseline one ascent below the top edge.
  const Glyph& hg = font_->Atlas(24).Get('H');
  EXPECT_NEAR(top_y - hg.offset.y, std::round(H - font_->Ascent(24)), 1.0f);
  // Centred lines of different widths centre individually.
  TextLayoutDesc d;
  d.width = W, d.h_align = HAlign::kCenter;
  TextLayout two = LayoutText(*font_, "Hi\nHello there", 24, d);
  float min0 = 1e9f, max0 = -1e9f, min1 = 1e9f, max1 = -1e9f;
  for (const auto& q : two.quads) {
    // Keeps separate extents per line; a joint one would hide a short line that is left-aligned
    // within a centred block.
    float& mn = q.line == 0 ? min0 : min1;
    float& mx = q.line == 0 ? max0 : max1;
    mn = std::min(mn, q.rect.x), mx = std::max(mx, q.rect.x + q.rect.width);
  }
  EXPECT_NEAR((min0 + max0) / 2, W / 2, 3.0f);
  EXPECT_NEAR((min1 + max1) / 2, W / 2, 3.0f);
}

}  // namespace
}  // namespace engine::content
