// BaseDialogAnimation: the panel's scale tweens.
#include "shell/dialogs/base_dialog_animation.hpp"

#include "platform/tween/tween.hpp"

// Tweens the panel from its current scale to full size or to zero, then reports back.
void BaseDialogAnimation::Awake() { _rectTransform = GetComponent<engine::RectTransform>(); }

void BaseDialogAnimation::OnShowView(ObjectAction callBack) {
  // Unscaled time lets the dialog open even while game time is paused.
  engine::tween::Scale(transform(), engine::Vec3(1, 1, 1), kScaleSeconds).SetUnscaled().OnComplete([callBack] {
    if (callBack) callBack(std::any());
  });
}

void BaseDialogAnimation::OnHideView(std::function<void()> callBack) {
  engine::tween::Scale(transform(), engine::Vec3(0, 0, 0), kScaleSeconds).SetUnscaled().OnComplete([callBack] {
    if (callBack) callBack();
  });
}
