// The squishy ball's looks and its control icon, painted in code. Each look
// is a texture laid over the ball from pole to pole; the nubs take the colour
// of the spot they sit on.
#pragma once

#include "platform/render/texture_data.hpp"
#include "toys/pop_effect/button_tray.hpp"

#include <vector>

namespace Game_58 {

/// Rainbow, strawberry, galaxy and mint, in button order (shared while held, painted again the same after).
std::vector<pop_effect::TrayFace> BallLooks();
/// Two curved arrows chasing each other round a circle, white on transparent.
engine::TexturePtr TurnIcon(int size);

}  // namespace Game_58
