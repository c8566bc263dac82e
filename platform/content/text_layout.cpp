// Greedy word wrapping and box alignment. Every glyph of the text is baked
// into the atlas during line breaking, before any quad is placed, so the uv
// rects of one layout all belong to the same atlas generation. Measuring
// alone reads advances from the font and bakes nothing.
#include "platform/content/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace engine::content {
namespace {

// Turns UTF-8 into placed glyph quads, or into a size alone. Text is decoded to code points,
// BreakLines cuts those into index ranges with widths from Measurer, and BlockSize totals them.
// LayoutText then aligns the block and walks the same ranges again to place quads. MeasureText
// shares the steps up to BlockSize, so both agree on size as long as the font and its atlas report
// equal advances.
constexpr uint32_t kReplacement = 0xFFFD;

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }  // no-break space is not a break
// This covers '\r', so text with "\r\n" line ends breaks at the '\n' and shows nothing extra.
bool IsSkipped(uint32_t cp) { return cp < 0x20 && cp != '\t'; }  // control characters draw nothing

// Half-open range [begin, end) into the decoded text, not into the UTF-8 bytes; the width leaves
// out trailing blanks.
struct Line {
  size_t begin, end;
  float width;
};

class Measurer {
 public:
  // With an atlas every glyph measured is baked into it; without, advances come from the font.
  Measurer(Font& font, int size_px, GlyphAtlas* atlas) : font_(font), size_px_(size_px), atlas_(atlas) {}

  // Advance of `cp` after `prev` (0 at line start), kerning included.
  float Advance(uint32_t prev, uint32_t cp) {
    // A tab is as wide as one space; LayoutText makes the same swap when it places glyphs, and the
    // two must stay in step.
    if (cp == '\t') cp = ' ';
    float a = atlas_ ? atlas_->Get(cp).advance : font_.Advance(cp, size_px_);
    if (prev) a += font_.Kerning(prev, cp, size_px_);
    return a;
  }

  // Width of [b, e) by advances, trailing blanks excluded.
  float Width(const std::u32string& text, size_t b, size_t e) {
    while (e > b && (IsSpace(text[e - 1]) || IsSkipped(text[e - 1]))) --e;
    float x = 0;
    uint32_t prev = 0;
    for (size_t i = b; i < e; ++i) {
      if (IsSkipped(text[i])) continue;
      x += Advance(prev, text[i]);
      prev = text[i];
    }
    return x;
  }

 private:
  Font& font_;
  int size_px_;
  GlyphAtlas* atlas_;
};

// Fills each line until the next visible character would overflow, then goes back to the last
// blank. With advances of 10 and width 45, "aa bbb" overflows at its second b and becomes "aa" and
// "bbb".
std::vector<Line> BreakLines(const std::u32string& text, Measurer& m, float width, bool wrap) {
  std::vector<Line> lines;
  if (text.empty()) return lines;
  const bool wrapping = wrap && width > 0;
  size_t ps = 0;
  while (true) {
    size_t pe = text.find(U'\n', ps);
    if (pe == std::u32string::npos) pe = text.size();
    size_t start = ps;
    // The body runs at least once, so an empty paragraph between two newlines still yields a line.
    do {
      float x = 0;
      uint32_t prev = 0;
      bool has_content = false;
      size_t brk = std::u32string::npos, line_end = pe, next = pe;
      for (size_t j = start; j < pe; ++j) {
        uint32_t cp = text[j];
        if (IsSkipped(cp)) continue;
        float a = m.Advance(prev, cp);
        // A line needs one visible character before it may break, so a glyph wider than the box
        // still gets placed and the loop moves on. Blanks may hang past the edge, and the 0.01
        // absorbs rounding in the sum.
        if (wrapping && !IsSpace(cp) && has_content && x + a > width + 0.01f) {
          // Without a blank to return to, the word is split right before the character that did
          // not fit.
          line_end = next = (brk != std::u32string::npos) ? brk : j;
          break;
        }
        if (IsSpace(cp)) brk = j;
        else has_content = true;
        x += a;
        prev = cp;
      }
      while (next < pe && IsSpace(text[next])) ++next;  // the break swallows its blanks
      // Measured afresh, because x may include characters after the break as well as blanks.
      lines.push_back({start, line_end, m.Width(text, start, line_end)});
      start = next;
    } while (start < pe);
    if (pe >= text.size()) break;
    ps = pe + 1;
    if (ps == text.size()) {  // trailing newline: one more empty line
      lines.push_back({ps, ps, 0.0f});
      break;
    }
  }
  return lines;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count is enough room.
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length. A stray continuation byte gets 0 and, like a
    // sequence cut off by the end of the text, becomes a replacement character.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte; each continuation adds six. E2 82 AC goes 0x2,
    // 0x82, 0x20AC.
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values past the Unicode range: C0 AF would decode to
    // 0x2F, below the two-byte minimum of 0x80.
    if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      // Stepping one byte rather than len lets a valid character after the bad byte survive: C3 41
      // gives U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

namespace {

int PixelSize(float size_px) { return std::clamp(static_cast<int>(std::lround(size_px)), 1, 512); }

// Size of the broken lines: widest line by advances, height of all lines.
Vec2 BlockSize(Font& font, int px, const std::vector<Line>& lines, float line_spacing) {
  Vec2 size{0};
  for (const auto& line : lines) size.x = std::max(size.x, line.width);
  // Without this check size() - 1 would wrap to a huge number for empty text. Three lines with
  // ascent 20, descent -5 and line height 30 measure 25 + 60 = 85.
  if (!lines.empty())
    size.y = (font.Ascent(px) - font.Descent(px)) +
             font.LineHeight(px) * line_spacing * static_cast<float>(lines.size() - 1);
  return size;
}

}  // namespace

TextLayout LayoutText(Font& font, std::string_view utf8, float size_px, const TextLayoutDesc& desc) {
  const int px = PixelSize(size_px);
  GlyphAtlas& atlas = font.Atlas(px);
  Measurer m(font, px, &atlas);
  const std::u32string text = DecodeUtf8(utf8);
  // This pass has to finish before the placing loop below, as measuring is what requests the
  // glyphs from the atlas.
  const std::vector<Line> lines = BreakLines(text, m, desc.width, desc.wrap);

  TextLayout out;
  out.line_count = static_cast<int>(lines.size());
  const float ascent = font.Ascent(px);
  const float step = font.LineHeight(px) * desc.line_spacing;
  out.size = BlockSize(font, px, lines, desc.line_spacing);
  out.box = {desc.width > 0 ? desc.width : out.size.x, desc.height > 0 ? desc.height : out.size.y};

  float top = out.box.y;
  // y points up, so top is the upper edge of the block: a block of 40 in a box of 100 gets top =
  // 70 and fills 30 to 70.
  if (desc.v_align == VAlign::kMiddle) top = 0.5f * (out.box.y + out.size.y);
  else if (desc.v_align == VAlign::kBottom) top = out.size.y;

  for (size_t k = 0; k < lines.size(); ++k) {
    const Line& line = lines[k];
    // Whole-pixel baselines keep the glyph bitmaps lined up with the pixel grid.
    float baseline = std::round(top - ascent - step * static_cast<float>(k));
    float pen = 0;
    if (desc.h_align == HAlign::kCenter) pen = 0.5f * (out.box.x - line.width);
    else if (desc.h_align == HAlign::kRight) pen = out.box.x - line.width;
    pen = std::round(pen);
    uint32_t prev = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
      uint32_t cp = text[i];
      if (IsSkipped(cp)) continue;
      if (prev) pen += font.Kerning(prev, cp, px);
      const Glyph& g = atlas.Get(cp == '\t' ? ' ' : cp);
      if (g.size.x > 0) {
        // Just the quad is rounded; pen keeps its fraction so errors do not add up. Advances of
        // 7.4 land at 0, 7 and 15.
        Rect r{std::round(pen) + g.offset.x, baseline + g.offset.y, g.size.x, g.size.y};
        out.quads.push_back({r, g.uv, cp, static_cast<int>(k)});
      }
      pen += g.advance;
      prev = cp;
    }
  }
  out.atlas = atlas.texture();
  out.atlas_generation = atlas.generation();
  return out;
}

Vec2 MeasureText(Font& font, std::string_view utf8, float size_px, const TextLayoutDesc& desc) {
  const int px = PixelSize(size_px);
  Measurer m(font, px, nullptr);
  return BlockSize(font, px, BreakLines(DecodeUtf8(utf8), m, desc.width, desc.wrap), desc.line_spacing);
}

Vec2 MeasureText(Font& font, std::string_view utf8, float size_px, float max_width) {
  TextLayoutDesc desc;
  desc.width = max_width;
  return MeasureText(font, utf8, size_px, desc);
}

}  // namespace engine::content
