// The slime's looks, painted in code: each is a tiling texture that the
// slime material shows and its texture button wears.
#pragma once

#include "platform/render/texture_data.hpp"

#include <string>
#include <vector>

namespace Game_20 {

struct SlimeLook {
  std::string name;  // button object name suffix
  engine::TexturePtr texture;
};

/// Clear glitter, pastel, marbled and berry glitter, in button order (made once, shared).
const std::vector<SlimeLook>& SlimeLooks();

}  // namespace Game_20
