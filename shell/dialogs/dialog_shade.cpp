// DialogShade: dim opacity from the panel's scale.
#include "shell/dialogs/dialog_shade.hpp"

#include <algorithm>

// Recomputes the dim from the panel's scale: 0.5 gives 0.19 at maxAlpha 0.38, and an overshoot to
// 1.1 stays at 0.38.
void DialogShade::OnEnable() { Apply(); }
void DialogShade::LateUpdate() { Apply(); }

void DialogShade::Apply() {
  auto* image = GetComponent<engine::Image>();
  if (!image || !panel) return;
  float s = std::clamp(panel->local_scale().x, 0.0f, 1.0f);
  image->SetAlpha(maxAlpha * s);
}
