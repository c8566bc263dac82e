// Dialog_Message: a general message box with a title, a body and a close
// button. Shown with a DialogMessageParam.
#pragma once

#include "shell/dialogs/base_dialog.hpp"

#include "platform/scene/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

class Dialog_Message : public BaseDialog {
  PL_COMPONENT(Dialog_Message)

 public:
  engine::Ref<engine::Button> btn_Close;
  engine::Ref<engine::Text> _txt_Title;
  engine::Ref<engine::Text> _txt_Body;

  /// Attaches the close handler to btn_Close.
  void Start() override;
  /// Shows the param's title and body; throws std::invalid_argument unless `param` is a DialogMessageParam.
  void OnSetup(const std::shared_ptr<DialogParam>& param) override;

  PL_FIELDS(index, baseDialogAnimation, btn_Close, _txt_Title, _txt_Body)
};
