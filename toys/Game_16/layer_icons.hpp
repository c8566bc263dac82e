// Glyphs of the seven ambient layers (a wave, rain drops, a flame, a river, a
// bird, a star, a keyboard), drawn from signed distances so they stay smooth
// at any size: white on transparent textures for the mixer's rows, and the
// same coverage for the card picture.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

namespace Game_16 {

enum class Layer { Sea = 0, Rain, Fire, River, Bird, Star, Keyboard };
inline constexpr int kLayerCount = 7;

/// Coverage 0..1 of the glyph of `layer` at `uv` (0..1, y up); `aa` is the width of the soft edge in uv units.
float LayerGlyph(Layer layer, engine::Vec2 uv, float aa);
/// The glyph as a white texture of `size` x `size` pixels with the coverage in alpha (cached per layer and size).
engine::TexturePtr LayerIconTexture(Layer layer, int size = 128);

}  // namespace Game_16
