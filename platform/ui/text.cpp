/*
 * Lays a label out in pixels and emits one quad per glyph in canvas units. Setters only store
 * values; Populate and layout() both call Relayout, which compares a key of all the inputs with
 * the last one and keeps the cached layout when they match. Both therefore share one cache, and a
 * call with another scale or box replaces it.
 */
#include "platform/ui/text.hpp"

#include "platform/log/log.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace engine {

Text::Text() { color_ = Color::Hex(0x323232); }

content::FontPtr Text::DefaultFont() {
  static std::once_flag once;
  static content::FontPtr font;
  // A failed load is remembered as well: the font stays null and the error is logged once.
  std::call_once(once, [] {
    font = content::Font::LoadDefault(true);
    if (!font) Log::Error("Text: no default font face could be loaded; labels draw nothing");
  });
  return font;
}

content::FontPtr Text::font() const { return font_ ? font_ : DefaultFont(); }

void Text::SetBestFit(bool on, float min_size, float max_size) {
  best_fit_ = on;
  // Keeps 1 <= min <= max, so a request for 20..10 becomes 20..20.
  min_size_ = std::max(1.0f, min_size);
  max_size_ = std::max(min_size_, max_size);
}

Text::Key Text::MakeKey(float ppu, Vec2 box) const {
  Key k;
  k.text = text_;
  content::FontPtr f = font();
  k.font = f.get();
  k.font_size = font_size_;
  k.min_size = min_size_;
  k.max_size = max_size_;
  k.line_spacing = line_spacing_;
  k.ppu = ppu;
  k.box = box;
  k.alignment = alignment_;
  k.wrap = wrap_;
  k.best_fit = best_fit_;
  // The atlas of the size laid out last; a grown (or gone) atlas invalidates the uvs.
  if (f && has_layout_) {
    // Depends on applied_size_ from the previous layout, so Relayout builds the key again once the
    // new size is known. A missing atlas gets ~0u as its generation.
    const content::GlyphAtlas* atlas = f->FindAtlas(static_cast<int>(std::lround(applied_size_ * ppu)));
    k.generation = atlas ? atlas->generation() : ~0u;
  }
  return k;
}

void Text::Relayout(float ppu, Vec2 box) {
  // The scale is a divisor later, so zero or less falls back to 1.
  ppu = ppu > 0 ? ppu : 1.0f;
  Key k = MakeKey(ppu, box);
  if (has_layout_ && k == key_) return;
  content::FontPtr f = font();
  layout_ = {};
  layout_scale_ = ppu;
  applied_size_ = font_size_;
  if (f) {
    content::TextLayoutDesc d;
    d.width = std::max(0.0f, k.box.x * ppu);
    d.height = std::max(0.0f, k.box.y * ppu);
    int a = static_cast<int>(alignment_);
    // The anchors count row by row in threes: LowerCenter is 7, and 7 % 3 = 1 gives centre while 7
    // / 3 = 2 gives bottom.
    d.h_align = a % 3 == 0 ? content::HAlign::kLeft : a % 3 == 1 ? content::HAlign::kCenter : content::HAlign::kRight;
    d.v_align = a / 3 == 0 ? content::VAlign::kTop : a / 3 == 1 ? content::VAlign::kMiddle : content::VAlign::kBottom;
    d.wrap = wrap_;
    d.line_spacing = line_spacing_;
    if (best_fit_ && d.width > 0 && d.height > 0) {
      // Largest whole pixel size that fits the box (sizes in pixels are whole anyway).
      int lo = std::max(1, static_cast<int>(std::lround(min_size_ * ppu)));
      int hi = std::max(lo, static_cast<int>(std::lround(max_size_ * ppu)));
      auto fits = [&](int px) {
        content::TextLayoutDesc probe = d;
        probe.height = 0;
        Vec2 s = content::MeasureText(*f, text_, static_cast<float>(px), probe);
        return s.x <= d.width + 0.5f && s.y <= d.height + 0.5f;
      };
      // Starts at the minimum, which is used even when nothing fits. The halving relies on smaller
      // sizes fitting whenever a larger one does: for 10..40 it tries 25, then 33 if that fits.
      int best = lo;
      while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(mid)) {
          best = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      applied_size_ = static_cast<float>(best) / ppu;
    }
    layout_ = content::LayoutText(*f, text_, applied_size_ * ppu, d);
  }
  has_layout_ = true;
  ++layout_count_;
  key_ = MakeKey(ppu, box);  // generation after baking this layout's glyphs
}

const content::TextLayout& Text::layout() {
  RectTransform* rt = rect_transform();
  Canvas* c = rt ? rt->canvas() : nullptr;
  Relayout(c ? c->scale_factor() : 1.0f, rt ? rt->size() : Vec2(0));
  return layout_;
}

// Measures at font_size_, ignoring best fit, and leaves the cached layout untouched.
Vec2 Text::PreferredSize() {
  content::FontPtr f = font();
  if (!f) return {0, 0};
  RectTransform* rt = rect_transform();
  Canvas* c = rt ? rt->canvas() : nullptr;
  float ppu = c ? c->scale_factor() : 1.0f;
  return content::MeasureText(*f, text_, font_size_ * ppu) / ppu;
}

void Text::Populate(UiQuadSink& sink) {
  if (text_.empty()) return;
  const Rect& r = sink.rect();
  Relayout(sink.pixels_per_unit(), {r.width, r.height});
  Color col = draw_color();
  // Maps pixels back to canvas units: at a scale of 1.5, a glyph 30 pixels wide covers 20 units.
  float inv = 1.0f / layout_scale_;
  for (const content::GlyphQuad& g : layout_.quads) {
    UiQuad q;
    q.rect = {r.x + g.rect.x * inv, r.y + g.rect.y * inv, g.rect.width * inv, g.rect.height * inv};
    q.uv = g.uv;
    q.texture = layout_.atlas;
    q.color = col;
    sink.Add(std::move(q));
  }
}

}  // namespace engine
