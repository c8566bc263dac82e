// TrueType fonts through FreeType: a face (with optional fallback faces
// for glyphs the main face lacks) and per-pixel-size glyph atlases baked on
// demand. Sizes are em sizes in pixels, rounded to whole pixels.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::content {

/// One baked glyph of an atlas, in pixels at the atlas size.
struct Glyph {
  uint32_t codepoint = 0;
  bool missing = false;  // the font has no such glyph; shown as a hollow box
  Vec2 offset{0};        // quad's lower-left corner relative to the pen on the baseline (y up)
  Vec2 size{0};          // quad size; zero for blanks such as the space
  Rect uv;               // texture coordinates of the quad (v up, row 0 at the bottom)
  float advance = 0;     // pen advance
};

class Font;

/// Coverage atlas of one pixel size: an Alpha8 texture (drawn as white with
/// that coverage), sized to the glyphs it holds. Glyphs are baked on first use,
/// each marking only its cell for upload; when the texture has to grow,
/// `generation()` increases and earlier uv rects are stale.
class GlyphAtlas {
 public:
  /// Empty atlas for `size_px`; made through Font::Atlas.
  GlyphAtlas(Font& font, int size_px);

  int size_px() const { return size_px_; }
  const TexturePtr& texture() const { return texture_; }
  /// Counts texture growths; layouts made under an older generation must be redone.
  uint32_t generation() const { return generation_; }
  /// Glyph of `codepoint`, baked into the texture when first asked for.
  const Glyph& Get(uint32_t codepoint);

 private:
  void Bake(Glyph& g);
  bool Reserve(int w, int h, int& x, int& y);
  void Grow();
  void RefreshUvs();

  Font& font_;
  int size_px_;
  TexturePtr texture_;
  uint32_t generation_ = 0;
  int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;
  struct Slot {
    Glyph glyph;
    int x = 0, y = 0, w = 0, h = 0;  // pixel rect in the texture
  };
  std::unordered_map<uint32_t, Slot> slots_;
};

class Font {
 public:
  /// Loads the first of `paths` that is a readable font file; logs an error
  /// naming every path tried and returns null when none is.
  static std::shared_ptr<Font> Load(const std::vector<std::string>& paths);
  /// The app's rounded face (Comfortaa, then Quicksand), falling back to
  /// DejaVu Sans; DejaVu is also attached as the glyph fallback.
  static std::shared_ptr<Font> LoadDefault(bool bold = true);
  /// The search list LoadDefault uses, best first.
  static std::vector<std::string> DefaultPaths(bool bold = true);

  struct Face;  // opaque: one loaded font file

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Adds a face consulted for glyphs the earlier faces lack; false if it fails to load.
  bool AddFallback(const std::string& path);
  /// Path of the main face.
  const std::string& path() const;

  /// Distance from the baseline up to the top of the tallest glyphs, pixels.
  float Ascent(int size_px) const;
  /// Distance from the baseline down to the lowest glyphs, pixels (negative).
  float Descent(int size_px) const;
  /// Baseline to baseline distance, pixels.
  float LineHeight(int size_px) const;
  /// True when some face has a glyph for `codepoint`.
  bool HasGlyph(uint32_t codepoint) const;
  /// Pen advance of `codepoint`, pixels; the same as its atlas glyph's.
  float Advance(uint32_t codepoint, int size_px) const;
  /// Kerning adjustment between two code points, pixels (zero across faces).
  float Kerning(uint32_t left, uint32_t right, int size_px) const;
  /// Atlas of `size_px` (clamped to 1..512), created on first use. Creating one drops the atlases whose
  /// texture nothing outside the font holds (no layout draws that size): keep a layout's `atlas` to keep its size.
  GlyphAtlas& Atlas(int size_px);
  /// The atlas of `size_px` if it exists; never creates one.
  const GlyphAtlas* FindAtlas(int size_px) const;

 private:
  friend class GlyphAtlas;
  Font() = default;
  // Face index and glyph index for a code point; face -1 when no face has it.
  std::pair<int, int> Find(uint32_t codepoint) const;
  float Scale(int face, int size_px) const;

  std::vector<std::unique_ptr<Face>> faces_;
  std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine::content
