// The fireworks toy's effects as scene content: the sparkle that follows the
// finger and the burst templates (ring, willow, crackle) the controller
// copies. Templates are built into the world's template store, so they are
// never updated or found until copied.
#pragma once

#include "platform/scene/game_object.hpp"

#include <vector>

namespace Game_13 {

/// The small sparkle effect: a particle system, stopped until the finger goes down.
engine::GameObject* MakeMiniFirework();
/// Two nested tilted circles of coloured stars.
engine::GameObject* MakeRingTemplate();
/// A drooping golden willow with long trails.
engine::GameObject* MakeWillowTemplate();
/// A sphere of stars that burn out in crackling pops.
engine::GameObject* MakeCrackleTemplate();
/// The three burst templates above, in that order (they go with the scene being built).
std::vector<engine::GameObject*> MakeBurstTemplates();

}  // namespace Game_13
