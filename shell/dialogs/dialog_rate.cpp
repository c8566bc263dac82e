// Dialog_Rate: rate and close.
#include "shell/dialogs/dialog_rate.hpp"

#include "core/data/data_api_controller.hpp"
#include "platform/device/device_services.hpp"
#include "shell/dialogs/dialog_manager.hpp"

#include <string>

// Records the rating in the stored player before the store page opens, so israte means the button
// was pressed, and not that a rating was given.
void Dialog_Rate::RateOnclick() {
  DataAPIController* api = DataAPIController::Instance();
  std::shared_ptr<PlayerInfo> info = api->GetPlayerInfo();
  info->israte = true;
  api->UpdateInfo(info);
  engine::device::OpenURL(std::string(kStoreUrl));
}

void Dialog_Rate::HideRate() { DialogManager::Instance()->HideDialog(DialogIndex::DialogRate); }
