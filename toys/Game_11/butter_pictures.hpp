// The butter toy's pictures, painted in code: whole pats seen a little from
// above (a slab with its lit top and shaded front), squashed pats (a thin
// irregular splat with a fingerprint dimple and a few droplets), the wooden
// board they lie on.
#pragma once

#include "platform/render/texture_data.hpp"

#include <vector>

namespace Game_11 {

/// Pixels per side of a pat picture; a pat picture spans kPatSpan world units in the scene.
inline constexpr int kPatPixels = 160;

/// Three whole-pat pictures (transparent around the pat), shared while anything holds them (painted again after).
std::vector<engine::TexturePtr> WholePatPictures();
/// Three squashed-pat pictures in the same frame, spreading wider than a whole pat; shared the same way.
std::vector<engine::TexturePtr> SquashedPatPictures();
/// The cutting board, `width` x `height` pixels, opaque.
engine::TexturePtr BoardPicture(int width, int height);

}  // namespace Game_11
