// PlayerData: root of the stored document, the records "info" and "appinfor".
// Records are shared: DataBaseModel hands out the live ones.
#pragma once

#include "core/data/app_infor.hpp"
#include "core/data/data_record.hpp"
#include "core/data/player_info.hpp"
#include "platform/scene/fields.hpp"

#include <memory>

class PlayerData : public DataRecord {
  PL_DATA_RECORD(PlayerData)

 public:
  std::shared_ptr<PlayerInfo> info;
  std::shared_ptr<AppInfor> appinfor;

  PL_RECORD_FIELDS(info, appinfor)

 private:
  static DataFieldTable MakeFields();
};
