// CPU-side RGBA8 image, row 0 at the bottom (GL convention).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TextureData {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
  uint64_t version = 0;       // bump after editing pixels so renderers re-upload
  bool linear_filter = true;
  bool repeat = false;

  uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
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
