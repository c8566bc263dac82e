// BaseDialog: one pop-up panel. DialogManager activates it, calls OnSetup and
// animates it in (On_Show, then the OnShowComplete hook), and animates it out
// (On_Hide, then the OnHideComplete hook).
#pragma once

#include "shell/dialogs/base_dialog_animation.hpp"
#include "shell/dialogs/dialog_index.hpp"

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

#include <functional>
#include <memory>

class BaseDialog : public engine::Component {
  PL_COMPONENT(BaseDialog)

 public:
  /// Which dialog this is (template content; not read by the code).
  DialogIndex index = DialogIndex::DialogMessage;
  /// The scale animation of this dialog's panel (template content).
  engine::Ref<BaseDialogAnimation> baseDialogAnimation;

  /// After activation, before the show animation. Does nothing here.
  virtual void OnSetup(const std::shared_ptr<DialogParam>& param) {}
  /// After the show animation. Does nothing here.
  virtual void OnShowComplete() {}
  /// After the hide animation. Does nothing here.
  virtual void OnHideComplete() {}

  /// Animates in; then `callBack(data)` when present and OnShowComplete().
  void On_Show(ObjectAction callBack);
  /// Animates out; then `callBack()` when present and OnHideComplete().
  void On_Hide(std::function<void()> callBack);

  PL_FIELDS(index, baseDialogAnimation)
};

/// Kept on the rate dialog's stars; its operation does nothing.
class RatePopup : public engine::Component {
  PL_COMPONENT(RatePopup)

 public:
  /// Does nothing.
  void RateOnclick() {}

  PL_OPERATIONS(RateOnclick)
};
