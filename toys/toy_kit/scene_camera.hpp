// The main camera of a flat toy scene: orthographic, looking along +z from
// z = -10, tagged "MainCamera".
#pragma once

#include "platform/math/math_types.hpp"

namespace engine {
class Camera;
}

namespace toy_kit {

/// A root "Main Camera" showing `half_height` world units above and below its centre, clearing to `background`.
engine::Camera* MakeOrthoCamera(float half_height, engine::Color background);

}  // namespace toy_kit
