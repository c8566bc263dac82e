// Font faces and glyph atlases on FreeType, which is made to read untrusted
// font files: a damaged system font must fail to load (and the next font be
// tried), never crash the app. A face is accepted only after a probe glyph
// renders; glyphs that fail later render as the hollow missing box.
//
// Atlases hold one coverage byte per pixel and pack glyphs, baked when first
// asked for, on shelves from the bottom row up, each with one transparent
// pixel of padding inside its quad so that scaled, filtered drawing keeps soft
// edges. They start one shelf tall; growing doubles the height: pixel
// positions stay, uv rects change (hence the generation counter).
#include "platform/content/font.hpp"

#include "platform/log/log.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace engine::content {

struct Font::Face {
  std::string path;
  FT_Face face = nullptr;
  int units_per_em = 0;
  int ascent = 0, descent = 0, line_gap = 0;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

namespace {

constexpr int kMaxAtlasSide = 4096;
constexpr off_t kMaxFontBytes = 64 << 20;

FT_Library Library() {
  static std::once_flag once;
  static FT_Library library = nullptr;
  std::call_once(once, [] {
    if (FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      Log::Error("Font: FreeType could not start");
    }
  });
  return library;
}

/// Renders `index` at `size_px` into the face's glyph slot; false on any FreeType error.
bool RenderGlyph(FT_Face face, unsigned index, int size_px) {
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size_px)) != 0) return false;
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  // A damaged outline can claim any extent: refuse glyphs far larger than their em before rendering.
  if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_BBox box{};
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    const FT_Pos limit = static_cast<FT_Pos>(8 * size_px + 64) * 64;  // 26.6 fixed point
    if (box.xMax - box.xMin > limit || box.yMax - box.yMin > limit) return false;
  }
  if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return false;
  const FT_Bitmap& b = face->glyph->bitmap;
  return b.pixel_mode == FT_PIXEL_MODE_GRAY || b.rows == 0 || b.width == 0;
}

std::unique_ptr<Font::Face> LoadFace(const std::string& path) {
  FT_Library library = Library();
  if (!library) return nullptr;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return nullptr;
  if (!S_ISREG(st.st_mode) || st.st_size < 12 || st.st_size > kMaxFontBytes) {
    Log::Warning("Font: " + path + " is not a regular font file of a sane size; skipped");
    return nullptr;
  }
  auto face = std::make_unique<Font::Face>();
  face->path = path;
  // FreeType maps the file and reads only the tables and glyphs it needs: no copy of the whole file is held.
  if (FT_New_Face(library, path.c_str(), 0, &face->face) != 0) {
    face->face = nullptr;
    Log::Warning("Font: " + path + " could not be read; skipped");
    return nullptr;
  }
  FT_Face f = face->face;
  // A face we can draw: scalable, with a sane em, a character map, and a probe glyph that renders.
  unsigned probe = FT_Get_Char_Index(f, 'a');
  if (!FT_IS_SCALABLE(f) || f->units_per_EM < 16 || f->units_per_EM > 16384 || !f->charmap || probe == 0 ||
      !RenderGlyph(f, probe, 32)) {
    Log::Warning("Font: " + path + " is damaged or not usable; skipped");
    return nullptr;
  }
  face->units_per_em = f->units_per_EM;
  face->ascent = f->ascender;
  face->descent = f->descender;
  face->line_gap = std::max(0, f->height - (f->ascender - f->descender));
  return face;
}

int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

}  // namespace

// ---- Font ------------------------------------------------------------------

std::shared_ptr<Font> Font::Load(const std::vector<std::string>& paths) {
  for (const auto& path : paths) {
    auto face = LoadFace(path);
    if (!face) continue;
    std::shared_ptr<Font> font(new Font());
    font->faces_.push_back(std::move(face));
    Log::Info("Font: loaded " + path);
    return font;
  }
  std::string tried;
  for (const auto& path : paths) tried += (tried.empty() ? "" : ", ") + path;
  Log::Error("Font: no usable font file found (tried: " + tried + ")");
  return nullptr;
}

std::vector<std::string> Font::DefaultPaths(bool bold) {
  if (bold)
    return {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
            "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  return {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
          "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

std::shared_ptr<Font> Font::LoadDefault(bool bold) {
  auto font = Load(DefaultPaths(bold));
  if (!font) return nullptr;
  const std::string dejavu = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (font->path() != dejavu) font->AddFallback(dejavu);
  return font;
}

Font::~Font() = default;

bool Font::AddFallback(const std::string& path) {
  auto face = LoadFace(path);
  if (!face) return false;
  faces_.push_back(std::move(face));
  return true;
}

const std::string& Font::path() const { return faces_.front()->path; }

float Font::Scale(int face, int size_px) const {
  return static_cast<float>(size_px) / static_cast<float>(faces_[face]->units_per_em);
}

float Font::Ascent(int size_px) const { return faces_[0]->ascent * Scale(0, size_px); }
float Font::Descent(int size_px) const { return faces_[0]->descent * Scale(0, size_px); }
float Font::LineHeight(int size_px) const {
  const Face& f = *faces_[0];
  return (f.ascent - f.descent + f.line_gap) * Scale(0, size_px);
}

std::pair<int, int> Font::Find(uint32_t codepoint) const {
  for (size_t i = 0; i < faces_.size(); ++i) {
    int g = static_cast<int>(FT_Get_Char_Index(faces_[i]->face, codepoint));
    if (g != 0) return {static_cast<int>(i), g};
  }
  return {-1, 0};
}

bool Font::HasGlyph(uint32_t codepoint) const { return Find(codepoint).first >= 0; }

float Font::Advance(uint32_t codepoint, int size_px) const {
  auto [face, glyph] = Find(codepoint);
  if (face < 0) return 0.6f * static_cast<float>(size_px);
  FT_Fixed adv = 0;
  if (FT_Get_Advance(faces_[face]->face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE, &adv) != 0)
    return 0.6f * static_cast<float>(size_px);  // as wide as the missing box drawn for it
  return static_cast<float>(adv) * Scale(face, size_px);
}

float Font::Kerning(uint32_t left, uint32_t right, int size_px) const {
  auto [fa, ga] = Find(left);
  auto [fb, gb] = Find(right);
  if (fa < 0 || fa != fb) return 0;
  FT_Face f = faces_[fa]->face;
  FT_Vector kern{};
  if (!FT_HAS_KERNING(f) ||
      FT_Get_Kerning(f, static_cast<FT_UInt>(ga), static_cast<FT_UInt>(gb), FT_KERNING_UNSCALED, &kern) != 0)
    return 0;
  return static_cast<float>(kern.x) * Scale(fa, size_px);
}

GlyphAtlas& Font::Atlas(int size_px) {
  size_px = std::clamp(size_px, 1, 512);
  auto it = atlases_.find(size_px);
  if (it != atlases_.end()) return *it->second;
  // A size nothing draws any more (no layout holds its texture) makes way for the new one.
  std::erase_if(atlases_, [](const auto& entry) { return entry.second->texture().use_count() == 1; });
  return *atlases_.emplace(size_px, std::make_unique<GlyphAtlas>(*this, size_px)).first->second;
}

const GlyphAtlas* Font::FindAtlas(int size_px) const {
  auto it = atlases_.find(std::clamp(size_px, 1, 512));
  return it == atlases_.end() ? nullptr : it->second.get();
}

// ---- GlyphAtlas ------------------------------------------------------------

GlyphAtlas::GlyphAtlas(Font& font, int size_px) : font_(font), size_px_(size_px) {
  // A dozen glyphs a shelf, one shelf to start with.
  const int cell = size_px + 4;
  texture_ = std::make_shared<TextureData>();
  texture_->name = "glyph_atlas_" + std::to_string(size_px);
  texture_->format = PixelFormat::kAlpha8;
  texture_->width = std::clamp(NextPow2(12 * cell), 64, kMaxAtlasSide);
  texture_->height = std::clamp(NextPow2(cell), 16, kMaxAtlasSide);
  texture_->rgba.assign(texture_->byte_size(), 0);
  texture_->linear_filter = true;
  texture_->mipmaps = false;  // drawn at the size it was baked for
  texture_->repeat = false;
  texture_->Touch();
}

const Glyph& GlyphAtlas::Get(uint32_t codepoint) {
  auto it = slots_.find(codepoint);
  if (it != slots_.end()) return it->second.glyph;
  Slot& slot = slots_[codepoint];
  slot.glyph.codepoint = codepoint;
  Bake(slot.glyph);
  return slot.glyph;
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
  if (w + 1 > texture_->width) return false;
  if (shelf_x_ + w > texture_->width) {
    shelf_y_ += shelf_h_;
    shelf_x_ = 0;
    shelf_h_ = 0;
  }
  while (shelf_y_ + h > texture_->height) {
    if (texture_->height >= kMaxAtlasSide) return false;
    Grow();
  }
  x = shelf_x_;
  y = shelf_y_;
  shelf_x_ += w + 1;
  shelf_h_ = std::max(shelf_h_, h + 1);
  return true;
}

void GlyphAtlas::Grow() {
  TextureData& t = *texture_;
  t.height *= 2;
  t.rgba.resize(t.byte_size(), 0);  // rows run bottom up: the old rows stay where they were
  t.Touch();
  ++generation_;
  RefreshUvs();
}

void GlyphAtlas::RefreshUvs() {
  float W = static_cast<float>(texture_->width), H = static_cast<float>(texture_->height);
  for (auto& [cp, slot] : slots_)
    if (slot.w > 0) slot.glyph.uv = {slot.x / W, slot.y / H, slot.w / W, slot.h / H};
}

void GlyphAtlas::Bake(Glyph& g) {
  auto [face, index] = font_.Find(g.codepoint);
  TextureData& t = *texture_;
  int bw = 0, bh = 0, ox = 0, oy = 0;
  std::vector<unsigned char> bitmap;
  FT_Face ft = face >= 0 ? font_.faces_[face]->face : nullptr;
  if (ft && RenderGlyph(ft, static_cast<unsigned>(index), size_px_)) {
    const FT_GlyphSlot slot = ft->glyph;
    g.advance = font_.Advance(g.codepoint, size_px_);
    bw = static_cast<int>(slot->bitmap.width);
    bh = static_cast<int>(slot->bitmap.rows);
    if (bw > 0 && bh > 0) {
      bitmap.resize(static_cast<size_t>(bw) * bh);
      const int pitch = slot->bitmap.pitch;
      for (int r = 0; r < bh; ++r) {
        const unsigned char* row =
            pitch >= 0 ? slot->bitmap.buffer + static_cast<ptrdiff_t>(r) * pitch
                       : slot->bitmap.buffer + static_cast<ptrdiff_t>(bh - 1 - r) * -pitch;
        std::copy_n(row, bw, &bitmap[static_cast<size_t>(r) * bw]);
      }
    }
    ox = slot->bitmap_left;
    oy = slot->bitmap_top - bh;  // FreeType's top is above the baseline, y up
  } else {
    // Hollow box for a code point no face covers (or whose outline is damaged).
    g.missing = true;
    g.advance = font_.Advance(g.codepoint, size_px_);
    bw = std::max(2, static_cast<int>(std::lround(0.45f * size_px_)));
    bh = std::max(3, static_cast<int>(std::lround(0.7f * size_px_)));
    int stroke = std::max(1, size_px_ / 14);
    bitmap.assign(static_cast<size_t>(bw) * bh, 0);
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x)
        if (x < stroke || y < stroke || x >= bw - stroke || y >= bh - stroke) bitmap[y * bw + x] = 255;
    ox = static_cast<int>(std::lround(0.075f * size_px_));
    oy = 0;
  }
  if (bitmap.empty()) return;  // blank glyph (space)
  int x = 0, y = 0;
  const int w = bw + 2, h = bh + 2;
  if (!Reserve(w, h, x, y)) {
    Log::Warning("Font: glyph atlas " + std::to_string(size_px_) + " px is full");
    return;
  }
  // Copy with the bitmap's top row going to the highest texture row.
  for (int r = 0; r < bh; ++r)
    std::copy_n(&bitmap[static_cast<size_t>(r) * bw], bw, t.Pixel(x + 1, y + 1 + (bh - 1 - r)));
  Slot& slot = slots_[g.codepoint];
  slot.x = x, slot.y = y, slot.w = w, slot.h = h;
  g.offset = {static_cast<float>(ox - 1), static_cast<float>(oy - 1)};
  g.size = {static_cast<float>(w), static_cast<float>(h)};
  g.uv = {x / static_cast<float>(t.width), y / static_cast<float>(t.height), w / static_cast<float>(t.width),
          h / static_cast<float>(t.height)};
  // Only the new glyph's cell travels to the GPU copy.
  t.TouchRect(x, y, x + w, y + h);
}

}  // namespace engine::content
