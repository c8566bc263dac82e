// The squishy ball's looks and its control icon, painted in code. Each look
// is a texture laid over the ball from pole to pole; the nubs take the colour
// of the spot they sit on.
#pragma once

#include "platform/render/texture_data.hpp"

#include <string>
#include <vector>

namespace Game_58 {

struct BallLook {
  std::string name;  // button object name suffix
  engine::TexturePtr texture;
};

/// Rainbow, strawberry, galaxy and mint, in button order (made once, shared).
const std::vector<BallLook>& BallLooks();
/// Two curved arrows chasing each other round a circle, white on transparent.
engine::TexturePtr TurnIcon(int size);

}  // namespace Game_58
