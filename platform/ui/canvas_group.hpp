// CanvasGroup: opacity and input switches for a whole subtree. Alphas
// multiply down the hierarchy; a group that is not interactable makes every
// widget below it non-interactable; a group that does not block raycasts lets
// the pointer through every graphic below it. A group with
// ignore_parent_groups starts afresh from its own values.
#pragma once

#include "platform/scene/component.hpp"

namespace engine {

class CanvasGroup final : public Component {
  PL_COMPONENT(CanvasGroup)

 public:
  float alpha() const { return alpha_; }
  /// Opacity 0..1 multiplied into every graphic below (clamped).
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocks_raycasts() const { return blocks_raycasts_; }
  void SetBlocksRaycasts(bool v) { blocks_raycasts_ = v; }
  bool ignore_parent_groups() const { return ignore_parent_groups_; }
  void SetIgnoreParentGroups(bool v) { ignore_parent_groups_ = v; }

  /// Whether the enabled groups on `go` and above allow interaction.
  static bool AllowsInteraction(const GameObject* go);
  /// Whether the enabled groups on `go` and above let graphics take raycasts.
  static bool AllowsRaycasts(const GameObject* go);
  /// Product of the enabled groups' alphas on `go` and above.
  static float AlphaOf(const GameObject* go);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
  bool ignore_parent_groups_ = false;

  PL_FIELDS(alpha_, interactable_, blocks_raycasts_, ignore_parent_groups_)
};

}  // namespace engine
