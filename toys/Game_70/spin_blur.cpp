// SpinBlur: spin to opacity.
#include "toys/Game_70/spin_blur.hpp"

#include <algorithm>

namespace Game_70 {

void SpinBlur::LateUpdate() {
  if (!spinner || !disc) return;
  const float t = std::clamp((spinner->current_speed() - startSpeed) / std::max(1.0f, fullSpeed - startSpeed), 0.0f, 1.0f);
  // Eases out, so trails show early: at 720 t is 0.5 and opacity about 0.64 of the 0.85 limit.
  disc->material()->color.a = maxOpacity * t * (2 - t);
  disc->SetEnabled(t > 0);
}

}  // namespace Game_70
