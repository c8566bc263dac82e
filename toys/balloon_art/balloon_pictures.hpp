// Balloon pictures shared by the balloon toys: round balloons in many
// colours, a heart and a flower, each with its knot and string, on
// transparent.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <vector>

namespace balloon_art {

/// Width and height of a balloon picture in pixels (the string hangs below the body).
inline constexpr int kBalloonPixelsW = 200;
inline constexpr int kBalloonPixelsH = 280;

/// Every balloon picture, in a fixed order.
std::vector<engine::TexturePtr> BalloonPictures();

}  // namespace balloon_art
