// Material shorthands several toy scenes share.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/material_data.hpp"

namespace toy_kit {

/// Hard plastic of `color` with its "_Smoothness" set to `smoothness` (0 matte .. 1 mirror-glossy).
engine::MaterialPtr GlossyPlastic(engine::Color color, float smoothness = 0.75f);

}  // namespace toy_kit
