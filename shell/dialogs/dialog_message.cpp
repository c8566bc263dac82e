// Dialog_Message: title, body and close.
#include "shell/dialogs/dialog_message.hpp"

#include "shell/dialogs/dialog_manager.hpp"

#include <stdexcept>

// Fills the box from its parameter and sends closing through DialogManager, which identifies the
// dialog by its index.
void Dialog_Message::Start() {
  if (btn_Close)
    btn_Close->on_click().AddListener([] { DialogManager::Instance()->HideDialog(DialogIndex::DialogMessage); });
}

void Dialog_Message::OnSetup(const std::shared_ptr<DialogParam>& param) {
  // A null parameter also casts to null, so it throws just like one of another type.
  auto* message = dynamic_cast<DialogMessageParam*>(param.get());
  if (!message) throw std::invalid_argument("Dialog_Message: the parameter is not a DialogMessageParam");
  if (_txt_Title) _txt_Title->SetText(message->_title);
  if (_txt_Body) _txt_Body->SetText(message->_bodyText);
}
