// Ready-made materials for the toy surfaces, expressed only through the
// MaterialData properties the built-in shaders read, so a caller can start
// from one and adjust any property.
#pragma once

#include "platform/render/material_data.hpp"

namespace engine::materials {

/// Soft, slightly glossy rubber (pop-it boards): wrapped diffuse, broad soft highlight, faint rim.
MaterialPtr Silicone(Color color);
/// Glossy hard plastic: tight bright highlight, clear reflections of the sky.
MaterialPtr Plastic(Color color);
/// Clear or tinted glass: blended, strong highlight and fresnel rim, `color.a` is the body opacity.
MaterialPtr Glass(Color tint = Color(0.78f, 0.88f, 0.96f, 0.14f));
/// Polished metal tinted by `color` (silver, gold, copper...).
MaterialPtr Metal(Color color);
/// Matte wood: `grain` as the main texture (may be null), tinted by `color`.
MaterialPtr Wood(TexturePtr grain, Color color = Color(1, 1, 1, 1));
/// Flat colour, no lighting.
MaterialPtr Unlit(Color color, TexturePtr texture = nullptr);

}  // namespace engine::materials
