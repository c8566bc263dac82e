// CPU-side image, row 0 at the bottom (GL convention): RGBA8, or one coverage
// byte per pixel (Alpha8, drawn as white with that alpha, e.g. glyph atlases).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class PixelFormat : uint8_t { kRgba8, kAlpha8 };

struct TextureData {
  std::string name;
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::kRgba8;
  std::vector<uint8_t> rgba;  // width * height * bytes_per_pixel(), despite the name also for Alpha8
  uint64_t version = 0;       // bump after editing pixels so renderers re-upload
  bool linear_filter = true;
  bool mipmaps = true;        // with linear filtering; off for images drawn at their own pixel size
  bool repeat = false;
  /// Nothing reads or edits the pixels once a GPU copy exists (an image that is only drawn): a GPU renderer
  /// frees them after uploading and sets `pixels_released`. Leave it off where pixels are painted, read back,
  /// hit-tested or written out.
  bool release_pixels_after_upload = false;
  bool pixels_released = false;

  int bytes_per_pixel() const { return format == PixelFormat::kAlpha8 ? 1 : 4; }
  size_t byte_size() const { return static_cast<size_t>(width) * height * bytes_per_pixel(); }
  /// The CPU copy is complete (not released, not short).
  bool has_pixels() const { return width > 0 && height > 0 && rgba.size() >= byte_size(); }
  uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * bytes_per_pixel()]; }
  const uint8_t* Pixel(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * bytes_per_pixel()];
  }
  /// Frees the CPU copy (a renderer holds the pixels now).
  void ReleasePixels() {
    std::vector<uint8_t>().swap(rgba);
    pixels_released = true;
  }
  /// Pixels changed as a whole: renderers re-upload everything.
  void Touch() {
    ++version;
    dirty_x0 = dirty_y0 = dirty_x1 = dirty_y1 = 0;
  }
  /// Pixels in [x0, x1) x [y0, y1) changed since the last upload: renderers that hold the copy made at
  /// `dirty_from` or later may re-send only the union of such rectangles.
  void TouchRect(int x0, int y0, int x1, int y1) {
    if (x0 >= x1 || y0 >= y1) return;
    if (dirty_x0 >= dirty_x1) {
      dirty_from = version;
      dirty_x0 = x0, dirty_y0 = y0, dirty_x1 = x1, dirty_y1 = y1;
    } else {
      dirty_x0 = x0 < dirty_x0 ? x0 : dirty_x0;
      dirty_y0 = y0 < dirty_y0 ? y0 : dirty_y0;
      dirty_x1 = x1 > dirty_x1 ? x1 : dirty_x1;
      dirty_y1 = y1 > dirty_y1 ? y1 : dirty_y1;
    }
    ++version;
  }
  /// Forgets the changed rectangle (a renderer sent it).
  void ClearDirtyRect() { dirty_x0 = dirty_y0 = dirty_x1 = dirty_y1 = 0; }
  bool has_dirty_rect() const { return dirty_x0 < dirty_x1 && dirty_y0 < dirty_y1; }

  // Union of the rectangles passed to TouchRect since version `dirty_from` (empty: none).
  uint64_t dirty_from = 0;
  int dirty_x0 = 0, dirty_y0 = 0, dirty_x1 = 0, dirty_y1 = 0;
};

using TexturePtr = std::shared_ptr<TextureData>;

}  // namespace engine
