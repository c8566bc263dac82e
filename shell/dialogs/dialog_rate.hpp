// Dialog_Rate: asks the user to rate the app. Its rate button records that
// the user went to rate and opens the store page (the dialog stays open);
// its close button hides it. Both operations are bound to the buttons in the
// template.
#pragma once

#include "shell/dialogs/base_dialog.hpp"

#include <string_view>

class Dialog_Rate : public BaseDialog {
  PL_COMPONENT(Dialog_Rate)

 public:
  /// The store page the rate button opens.
  static constexpr std::string_view kStoreUrl = "market://details?id=com.quorbel.plumora";

  /// Sets israte in the stored PlayerInfo (UpdateInfo) and opens the store page.
  void RateOnclick();
  /// Hides this dialog.
  void HideRate();

  PL_FIELDS(index, baseDialogAnimation)
  PL_OPERATIONS(RateOnclick, HideRate)
};
