// BaseDialog: show and hide through the panel's animation.
#include "shell/dialogs/base_dialog.hpp"

#include <stdexcept>

// Wraps the panel animation so that the caller's callback runs first and the dialog's own hook
// second. A missing animation throws before anything starts.
void BaseDialog::On_Show(ObjectAction callBack) {
  if (!baseDialogAnimation) throw std::runtime_error("BaseDialog: baseDialogAnimation is not set");
  engine::Ref<BaseDialog> self(this);
  baseDialogAnimation->OnShowView([self, callBack](const std::any& data) {
    if (callBack) callBack(data);
    if (self) self->OnShowComplete();
  });
}

void BaseDialog::On_Hide(std::function<void()> callBack) {
  if (!baseDialogAnimation) throw std::runtime_error("BaseDialog: baseDialogAnimation is not set");
  engine::Ref<BaseDialog> self(this);
  baseDialogAnimation->OnHideView([self, callBack] {
    if (callBack) callBack();
    // Checked after callBack, which may itself have destroyed this dialog.
    if (self) self->OnHideComplete();
  });
}
