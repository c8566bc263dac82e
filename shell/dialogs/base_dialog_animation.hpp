// BaseDialogAnimation: grows a dialog's panel to full size and shrinks it to
// nothing over 0.25 s of unscaled time. It sits on the panel itself and takes
// the panel's rectangle when it is created.
#pragma once

#include "shell/views/view_index.hpp"

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/rect_transform.hpp"

#include <functional>

class BaseDialogAnimation : public engine::Component {
  PL_COMPONENT(BaseDialogAnimation)

 public:
  /// Scale duration in seconds of real time.
  static constexpr float kScaleSeconds = 0.25f;

  /// Takes the RectTransform of this object.
  void Awake() override;
  /// Tweens the panel's scale to (1, 1, 1); then calls `callBack` with absent data when present.
  virtual void OnShowView(ObjectAction callBack);
  /// Tweens the panel's scale to (0, 0, 0); then calls `callBack` when present.
  virtual void OnHideView(std::function<void()> callBack);

 private:
  engine::Ref<engine::RectTransform> _rectTransform;

  PL_FIELDS(_rectTransform)
};
