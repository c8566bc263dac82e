// DataAPIController: the facade over DataBaseModel that the rest of the app
// calls. Reached through DataAPIController::Instance(); its `model` is set
// when the boot scene is built.
//
//   auto info = DataAPIController::Instance()->GetPlayerInfo();  // live record
//   info->israte = true;
//   DataAPIController::Instance()->UpdateInfo(info);             // triggers "info", saves
#pragma once

#include "core/data/app_infor.hpp"
#include "core/data/data_base_model.hpp"
#include "core/data/player_info.hpp"
#include "core/design_pattern/singleton_component.hpp"
#include "platform/scene/ref.hpp"

#include <functional>
#include <memory>

class DataAPIController : public TesselBase::Base::DesignPattern::SingletonComponent<DataAPIController> {
  PL_COMPONENT(DataAPIController)

 public:
  /// The data store (scene content).
  engine::Ref<DataBaseModel> model;

  /// Creates or loads the document with no callback.
  void Start() override;
  /// Creates or loads the document, then calls `callBack`.
  void InitData(std::function<void()> callBack = {});
  /// Stores `playerInfo` at "info": triggers the "info" listeners and writes the document.
  void UpdateInfo(const std::shared_ptr<PlayerInfo>& playerInfo);
  /// Stores `appInfor` at "appinfor": triggers the "appinfor" listeners and writes the document.
  void UpdateAppInfor(const std::shared_ptr<AppInfor>& appInfor);
  /// The live PlayerInfo record (not a copy).
  std::shared_ptr<PlayerInfo> GetPlayerInfo();
  /// The live AppInfor record (not a copy).
  std::shared_ptr<AppInfor> GetAppInfo();

  PL_FIELDS(model)

 private:
  /// The model; throws std::runtime_error when it was not set.
  DataBaseModel& Model();
};
