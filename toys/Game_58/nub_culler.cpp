/*
 * Switches each nub's renderer by its largest scale axis, once per frame after the scaling,
 * touching only renderers whose state changes.
 */
#include "toys/Game_58/nub_culler.hpp"

#include <algorithm>

namespace Game_58 {

void NubCuller::LateUpdate() {
  for (const engine::Ref<engine::MeshRenderer>& ref : nubs) {
    engine::MeshRenderer* r = ref.get();
    if (!r) continue;
    const engine::Vec3 s = r->transform()->local_scale();
    // With the scene's threshold of about 0.065, a resting nub at 0.01 is hidden and one at 0.35
    // drawn.
    const bool shows = std::max({s.x, s.y, s.z}) >= hiddenBelow;
    if (r->enabled() != shows) r->SetEnabled(shows);
  }
}

}  // namespace Game_58
