// Pictures of the switch board, painted in code: the flat switches' two
// pictures, the soft glow and shadow sprites, the backdrop and the home-card
// illustration. Every painter anti-aliases its edges (signed distances, one
// pixel of ramp) and writes RGBA8 with row 0 at the bottom.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <vector>

namespace Game_10::art {

/// A flat pill toggle: knob left on a muted track (off) or right on `accent` (on).
engine::TexturePtr FlatSwitchPicture(bool on, engine::Color accent, const char* name);
/// White radial glow fading to nothing at the rim (tint it; draw additive).
engine::TexturePtr GlowSprite();
/// Soft dark rounded-rectangle shadow, `aspect` = width / height.
engine::TexturePtr ShadowSprite(float aspect);
/// `size` units of vertical gradient from `bottom` to `top` (16 texels a unit) with the board's shadow baked in:
/// a ShadowSprite of `shadow_size` units centred `shadow_center` units from the middle, laid over at `opacity` as
/// a blended sprite shows it.
engine::TexturePtr Backdrop(engine::Color bottom, engine::Color top, engine::Vec2 size, engine::Vec2 shadow_center,
                            engine::Vec2 shadow_size, float opacity);
/// The home-card illustration of the board (w x h RGBA, row 0 at the bottom).
void PaintCard(int w, int h, std::vector<unsigned char>& rgba);

}  // namespace Game_10::art
