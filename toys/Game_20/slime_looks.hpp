// The slime's looks, painted in code: each is a tiling texture that the
// slime material shows and its texture button wears.
#pragma once

#include "platform/render/texture_data.hpp"
#include "toys/pop_effect/button_tray.hpp"

#include <vector>

namespace Game_20 {

/// Clear glitter, pastel, marbled and berry glitter, in button order (shared while held, painted again the same after).
std::vector<pop_effect::TrayFace> SlimeLooks();

}  // namespace Game_20
