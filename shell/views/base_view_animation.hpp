// BaseViewAnimation: fades a view's canvas group in and out over 0.5 s of
// unscaled time (so a paused game still switches views). HomeViewAnimation is
// a marker kept on the home view's animation object.
#pragma once

#include "shell/views/view_index.hpp"

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/canvas_group.hpp"

#include <functional>

class BaseViewAnimation : public engine::Component {
  PL_COMPONENT(BaseViewAnimation)

 public:
  /// Fade duration in seconds of real time.
  static constexpr float kFadeSeconds = 0.5f;

  /// Sets the faded group (template content).
  void SetCanvasGroup(engine::CanvasGroup* group) { canvasGroup = group; }
  engine::CanvasGroup* canvas_group() const { return canvasGroup.get(); }

  /// Tweens the group's opacity to 1; then calls `callBack` with absent data when present.
  virtual void On_ShowView(ObjectAction callBack);
  /// Tweens the group's opacity to 0; then calls `callBack` when present.
  virtual void On_HideView(std::function<void()> callBack);

 private:
  engine::Ref<engine::CanvasGroup> canvasGroup;

  PL_FIELDS(canvasGroup)
};

/// Marker component with no fields and no behaviour.
class HomeViewAnimation : public engine::Component {
  PL_COMPONENT(HomeViewAnimation)
};
