// Text: a UTF-8 label laid out in the object's rectangle through
// content::LayoutText. Glyphs are laid out at the canvas's pixel size (font
// size x pixels per unit) so they stay sharp on any screen, then mapped back
// to canvas units. The layout is cached and redone only when the text, the
// font, the sizes, the rectangle, the alignment, the wrapping or the glyph
// atlas changed. Text overflows the rectangle vertically rather than being
// cut; best fit shrinks the font (between min and max size) until it fits.
#pragma once

#include "platform/content/font.hpp"
#include "platform/content/text_layout.hpp"
#include "platform/ui/graphic.hpp"

#include <string>

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text final : public Graphic {
  PL_COMPONENT(Text)

 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  /// Em size in canvas units.
  float font_size() const { return font_size_; }
  void SetFontSize(float s) { font_size_ = s; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  /// Break lines at spaces to fit the rectangle's width.
  bool wrap() const { return wrap_; }
  void SetWrap(bool w) { wrap_ = w; }
  /// Multiple of the font's line height.
  float line_spacing() const { return line_spacing_; }
  void SetLineSpacing(float s) { line_spacing_ = s; }
  bool best_fit() const { return best_fit_; }
  /// Best fit on: the largest size from max_size down to min_size that fits the rectangle.
  void SetBestFit(bool on, float min_size = 10, float max_size = 40);
  float min_size() const { return min_size_; }
  float max_size() const { return max_size_; }
  /// The face used: the one set, else the shared default face.
  content::FontPtr font() const;
  void SetFont(content::FontPtr font) { font_ = std::move(font); }
  /// The app's default face, loaded once (null when no font file is readable).
  static content::FontPtr DefaultFont();

  /// Current layout (redone when stale); glyph rects in pixels relative to the rectangle's lower left.
  const content::TextLayout& layout();
  /// Pixels per canvas unit the layout was made at.
  float layout_scale() const { return layout_scale_; }
  /// Font size after best fit, canvas units.
  float applied_font_size() const { return applied_size_; }
  /// How many times the layout was computed (tests, profiling).
  int layout_count() const { return layout_count_; }
  /// Size of the text unwrapped, canvas units.
  Vec2 PreferredSize();

  void Populate(UiQuadSink& sink) override;

 private:
  void Relayout(float pixels_per_unit, Vec2 box);
  struct Key {
    std::string text;
    const content::Font* font = nullptr;
    float font_size = 0, min_size = 0, max_size = 0, line_spacing = 0, ppu = 0;
    Vec2 box{0};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false, best_fit = false;
    uint32_t generation = 0;
    bool operator==(const Key&) const = default;
  };
  Key MakeKey(float ppu, Vec2 box) const;

  std::string text_;
  float font_size_ = 36;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  float line_spacing_ = 1;
  bool best_fit_ = false;
  float min_size_ = 10;
  float max_size_ = 40;
  content::FontPtr font_;

  content::TextLayout layout_;
  Key key_;
  bool has_layout_ = false;
  float layout_scale_ = 1;
  float applied_size_ = 0;
  int layout_count_ = 0;

  PL_FIELDS(text_, color_, raycast_target_, font_size_, alignment_, wrap_, line_spacing_, best_fit_, min_size_,
            max_size_)
};

}  // namespace engine
