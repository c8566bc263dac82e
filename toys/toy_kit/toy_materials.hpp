// Material shorthands several toy scenes share.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/material_data.hpp"
#include "platform/render/texture_data.hpp"

namespace toy_kit {

/// Hard plastic of `color` with its "_Smoothness" set to `smoothness` (0 matte .. 1 mirror-glossy).
engine::MaterialPtr GlossyPlastic(engine::Color color, float smoothness = 0.75f);

/// Unlit `texture` (tinted by an opaque `color`) for a backdrop or floor: drawn with the solid objects, without
/// blending, when every texel is opaque (the same picture for less work); blended like materials::Unlit otherwise.
engine::MaterialPtr SolidUnlit(engine::TexturePtr texture, engine::Color color = engine::Color(1, 1, 1, 1));

/// Opaque unlit material that the renderer shows as `shown` (sRGB): its colour undoes the soft shoulder the
/// shaders put on bright colours. For a large flat surface whose lit colour barely varies, drawn at that colour
/// without the cost of lighting every pixel.
engine::MaterialPtr UnlitShowing(engine::Color shown);

}  // namespace toy_kit
