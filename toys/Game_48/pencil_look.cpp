// PencilLook: point placement and paint.
#include "toys/Game_48/pencil_look.hpp"

namespace Game_48 {

void PencilLook::LateUpdate() {
  if (!shaft) return;
  const float scale = shaft->local_scale().y;
  if (point) {
    engine::Vec3 p = point->local_position();
    // With length 6 and scale 0.5 the point sits 3 units above the shaft's pivot.
    p.y = shaft->local_position().y + length * scale;
    point->SetLocalPosition(p);
  }
  // Sharpening only lowers the scale, so a jump such as 0.09 to 1 marks a fresh pencil.
  if (scale > lastScale_ + 0.5f && !colours.empty()) {
    current_ = (current_ + 1) % static_cast<int>(colours.size());
    for (auto& r : painted)
      if (engine::MeshRenderer* m = r.get()) m->material()->color = colours[current_];
  }
  lastScale_ = scale;
}

}  // namespace Game_48
