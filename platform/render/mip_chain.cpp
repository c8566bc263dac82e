/*
 * Builds a mip chain on the CPU by box filtering: MipChain feeds each level HalveLevel returns
 * back in as the next source.
 */
#include "platform/render/mip_chain.hpp"

#include <algorithm>

namespace engine {

MipLevel HalveLevel(const uint8_t* src, int w, int h, int channels) {
  MipLevel out;
  out.width = std::max(1, w / 2);
  out.height = std::max(1, h / 2);
  out.pixels.resize(size_t(out.width) * out.height * channels);
  const size_t stride = size_t(w) * channels;
  for (int y = 0; y < out.height; ++y) {
    // A side of one pixel stays one pixel: its block is that pixel twice.
    const uint8_t* r0 = src + size_t(std::min(2 * y, h - 1)) * stride;
    const uint8_t* r1 = src + size_t(std::min(2 * y + 1, h - 1)) * stride;
    uint8_t* dst = &out.pixels[size_t(y) * out.width * channels];
    for (int x = 0; x < out.width; ++x) {
      const size_t a = size_t(std::min(2 * x, w - 1)) * channels, b = size_t(std::min(2 * x + 1, w - 1)) * channels;
      // The sum is an int, so four bytes cannot overflow; adding 2 rounds to nearest: 0, 0, 1, 1
      // gives 4 / 4 = 1, not 0.
      for (int c = 0; c < channels; ++c)
        dst[size_t(x) * channels + c] = uint8_t((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
    }
  }
  return out;
}

std::vector<MipLevel> MipChain(const uint8_t* src, int w, int h, int channels) {
  std::vector<MipLevel> levels;
  // A 5 x 1 image gives 2 x 1, then 1 x 1; a 1 x 1 image gives no levels.
  while (w > 1 || h > 1) {
    levels.push_back(HalveLevel(src, w, h, channels));
    // Set anew after every push_back, which may move the levels; HalveLevel has finished reading
    // the old pointer by then.
    src = levels.back().pixels.data();
    w = levels.back().width;
    h = levels.back().height;
  }
  return levels;
}

}  // namespace engine
