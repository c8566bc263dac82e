// DialogShade: the dim layer behind a dialog's panel. It follows the panel's
// scale, so the dim grows and fades with the scale animation, and it takes
// the pointer so nothing behind an open dialog can be tapped.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/image.hpp"

class DialogShade : public engine::Component {
  PL_COMPONENT(DialogShade)

 public:
  /// The panel whose scale drives the dim (template content).
  engine::Ref<engine::Transform> panel;
  /// Opacity of the dim at full panel scale.
  float maxAlpha = 0.38f;

  void LateUpdate() override;
  void OnEnable() override;

  PL_FIELDS(panel, maxAlpha)

 private:
  void Apply();
};
