// Text layout for labels: UTF-8 decoding, word wrapping, alignment in a box,
// and positioned glyph quads that sample a font's glyph atlas.
// Pixel sizes are rounded to whole pixels (the atlas size).
#pragma once

#include "platform/content/font.hpp"
#include "platform/math/math_types.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine::content {

enum class HAlign { kLeft, kCenter, kRight };
enum class VAlign { kTop, kMiddle, kBottom };

struct TextLayoutDesc {
  float width = 0;   // box width in pixels; 0 = as wide as the text (no wrapping)
  float height = 0;  // box height in pixels; 0 = as tall as the text
  HAlign h_align = HAlign::kLeft;
  VAlign v_align = VAlign::kTop;
  bool wrap = true;          // break lines at spaces to fit `width` (long words break anywhere)
  float line_spacing = 1.0f; // multiple of the font's line height
};

/// One glyph to draw: `rect` in pixels relative to the box (origin bottom-left,
/// y up), `uv` in the atlas texture.
struct GlyphQuad {
  Rect rect;
  Rect uv;
  uint32_t codepoint = 0;
  int line = 0;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;  // blanks (spaces) produce no quad
  Vec2 size{0};                  // measured text: widest line by advances, height of all lines
  Vec2 box{0};                   // box the quads were placed in (the desc's, or `size` where it was 0)
  int line_count = 0;
  TexturePtr atlas;              // texture the uvs refer to
  uint32_t atlas_generation = 0; // GlyphAtlas::generation() at layout time
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
/// Lays `utf8` out at `size_px`; '\n' starts a new line.
TextLayout LayoutText(Font& font, std::string_view utf8, float size_px, const TextLayoutDesc& desc = {});
/// Size LayoutText gives the text block (`size`), without baking any glyph or making an atlas.
Vec2 MeasureText(Font& font, std::string_view utf8, float size_px, const TextLayoutDesc& desc);
/// Size of the text block, wrapped to `max_width` when it is above zero.
Vec2 MeasureText(Font& font, std::string_view utf8, float size_px, float max_width = 0);

}  // namespace engine::content
