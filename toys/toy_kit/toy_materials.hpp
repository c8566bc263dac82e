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

}  // namespace toy_kit
