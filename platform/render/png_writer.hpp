// PNG output of an RGBA8 image (row 0 at the bottom; the file's first row is the top).
#pragma once

#include "platform/render/texture_data.hpp"

#include <string>

namespace engine {

/// Writes `image` to `path` as an 8-bit RGBA PNG; false, with `error` set, on failure.
bool WritePng(const TextureData& image, const std::string& path, std::string* error = nullptr);

}  // namespace engine
