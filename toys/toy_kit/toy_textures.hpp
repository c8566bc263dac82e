// Procedural textures several toy scenes share.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <cstdint>

namespace toy_kit {

/// Plank wood: long wavy grain lines along u between `light` and `dark`, with fine fibre noise.
/// Repeats in both directions.
engine::TexturePtr WoodTexture(engine::Color light, engine::Color dark, uint32_t seed, int width = 512,
                               int height = 256);

}  // namespace toy_kit
