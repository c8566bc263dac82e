// BaseViewAnimation: opacity fades on unscaled time.
#include "shell/views/base_view_animation.hpp"

#include "platform/tween/tween.hpp"

#include <stdexcept>

namespace {

// A missing group throws here for both directions, before a tween exists, so callBack is not
// called. The duration is the same whatever opacity the group has now.
engine::TweenHandle FadeTo(engine::CanvasGroup* group, float end) {
  if (!group) throw std::runtime_error("BaseViewAnimation: canvasGroup is not set");
  return engine::tween::Float(
             group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, end,
             BaseViewAnimation::kFadeSeconds)
      .SetUnscaled();
}

}  // namespace

void BaseViewAnimation::On_ShowView(ObjectAction callBack) {
  FadeTo(canvasGroup.get(), 1).OnComplete([callBack] {
    // There is no show data, so On_Show of the view gets an empty std::any.
    if (callBack) callBack(std::any());
  });
}

void BaseViewAnimation::On_HideView(std::function<void()> callBack) {
  FadeTo(canvasGroup.get(), 0).OnComplete([callBack] {
    if (callBack) callBack();
  });
}
