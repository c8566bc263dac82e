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
  void Touch() { ++version; }
};

using TexturePtr = std::shared_ptr<TextureData>;

}  // namespace engine
