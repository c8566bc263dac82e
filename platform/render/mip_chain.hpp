// Mipmap levels made on the CPU. A software rasteriser compiles a shader the
// first time glGenerateMipmap runs (well over 100 ms under llvmpipe, paid by
// the first frame); halving on the CPU costs a few milliseconds even for the
// largest glyph atlas and looks the same.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// One mip level: `width` x `height` pixels of `channels` bytes, rows bottom first.
struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

/// The level below `src` (w x h, `channels` bytes a pixel): max(1, w / 2) x max(1, h / 2), each pixel the
/// rounded mean of its 2 x 2 block (a last odd row or column is left out, as GL's level sizes do).
MipLevel HalveLevel(const uint8_t* src, int w, int h, int channels);

/// Levels 1 and up of an image (level 0 is `src` itself), down to 1 x 1.
std::vector<MipLevel> MipChain(const uint8_t* src, int w, int h, int channels);

}  // namespace engine
