// DataAPIController: facade calls forwarded to the model.
#include "core/data/data_api_controller.hpp"

#include "core/data/data_path.hpp"

#include <stdexcept>

// Passes the app's data calls on to one DataBaseModel, going through Model() so that an unset
// reference raises an exception instead of being dereferenced. The getters return live records; a
// caller edits one and hands it to the matching update call, which triggers and saves. Until a
// document exists, reads and updates throw DataPathError.
DataBaseModel& DataAPIController::Model() {
  if (!model) throw std::runtime_error("DataAPIController.model is not set");
  return *model;
}

void DataAPIController::Start() { Model().CreateData(); }
void DataAPIController::InitData(std::function<void()> callBack) { Model().CreateData(std::move(callBack)); }
void DataAPIController::UpdateInfo(const std::shared_ptr<PlayerInfo>& playerInfo) { Model().UpdateData(DataPath::INFO, playerInfo); }
void DataAPIController::UpdateAppInfor(const std::shared_ptr<AppInfor>& appInfor) { Model().UpdateData(DataPath::AppInfor, appInfor); }
std::shared_ptr<PlayerInfo> DataAPIController::GetPlayerInfo() { return Model().ReadData<PlayerInfo>(DataPath::INFO); }
std::shared_ptr<AppInfor> DataAPIController::GetAppInfo() { return Model().ReadData<AppInfor>(DataPath::AppInfor); }
