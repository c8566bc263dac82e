/*
 * Fills RGBA textures in memory, four bytes to a pixel, either through a painter working on the
 * whole buffer or by calling a function for each pixel.
 */
#include "toys/toy_kit/painted_texture.hpp"

#include <algorithm>
#include <memory>

namespace toy_kit {

engine::TexturePtr PaintedTexture(const std::string& name, int width, int height,
                                  const std::function<void(engine::content::PixelPainter&)>& paint, bool repeat) {
  auto tex = std::make_shared<engine::TextureData>();
  tex->name = name;
  tex->width = width;
  tex->height = height;
  tex->repeat = repeat;
  // Widening before the multiplication keeps large sizes from overflowing int.
  tex->rgba.assign(static_cast<size_t>(width) * height * 4, 255);
  engine::content::PixelPainter painter(width, height, tex->rgba);
  if (paint) paint(painter);
  return tex;
}

engine::TexturePtr AlphaTexture(const std::string& name, int width, int height,
                                const std::function<engine::Color(int x, int y)>& pixel) {
  auto tex = std::make_shared<engine::TextureData>();
  tex->name = name;
  tex->width = width;
  tex->height = height;
  tex->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  // Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to
  // 255.
  auto byte = [](float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const engine::Color c = pixel(x, y);
      // In a texture 4 wide, pixel (2, 1) starts at byte (4 + 2) * 4 = 24.
      unsigned char* px = &tex->rgba[(static_cast<size_t>(y) * width + x) * 4];
      px[0] = byte(c.r);
      px[1] = byte(c.g);
      px[2] = byte(c.b);
      px[3] = byte(c.a);
    }
  return tex;
}

}  // namespace toy_kit
