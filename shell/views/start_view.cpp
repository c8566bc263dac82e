// StartView: the rate offer on the second showing.
#include "shell/views/start_view.hpp"

#include "core/data/data_api_controller.hpp"
#include "shell/dialogs/dialog_manager.hpp"

void StartView::On_Show(const std::any& data) {
  playerInfo = DataAPIController::Instance()->GetPlayerInfo();
  // A toy opened while this view faded in has already sent it on its way out: no offer over the toy.
  if (number == 1 && !playerInfo->israte && !is_leaving()) DialogManager::Instance()->ShowDialog(DialogIndex::DialogRate);
  number++;
}
