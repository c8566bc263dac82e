// The breakable objects of the barrel toy, built in code: a barrel of staves
// and hoops, a slatted crate and a clay jar. Each is made as a set of
// pieces; the intact model is all pieces merged, and every piece becomes a
// chunk centred on its own centre with its local -z pointing away from the
// object, so the burst's push along -z throws it outwards.
#pragma once

#include "platform/scene/game_object.hpp"

#include <vector>

namespace Game_21 {

/// Layer of the objects' tap colliders.
inline constexpr int kBreakableLayer = 8;

/// The three templates (barrel, crate, jar), in the template store. Origins sit on the floor.
std::vector<engine::GameObject*> MakeBreakableTemplates();

}  // namespace Game_21
