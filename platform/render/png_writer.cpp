// PNG writing through stb_image_write (its implementation lives in -lstb).
#include "platform/render/png_writer.hpp"

#include <stb/stb_image_write.h>

#include <cstring>

namespace engine {

bool WritePng(const TextureData& image, const std::string& path, std::string* error) {
  size_t row = size_t(image.width) * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < row * image.height) {
    if (error) *error = "image is empty or its pixel array is short";
    return false;
  }
  // The PNG's first row is the top one; TextureData's row 0 is the bottom.
  std::vector<uint8_t> flipped(row * image.height);
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&flipped[size_t(image.height - 1 - y) * row], &image.rgba[size_t(y) * row], row);
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, flipped.data(), int(row))) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
