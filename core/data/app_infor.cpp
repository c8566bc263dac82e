// AppInfor field table.
#include "core/data/app_infor.hpp"

// Builds the table that ties each JSON key of an AppInfor to the member holding it. PL_DATA_RECORD
// keeps the result in a function-local static, so this runs once, at the first Fields() call. The
// names double as path segments, as in "appinfor/product", and their order is the key order of the
// saved JSON. After a rename, a value stored under the old key is ignored and the field reads as
// empty.
DataFieldTable AppInfor::MakeFields() {
  return {
      MakeDataField("version_name", &AppInfor::version_name),
      MakeDataField("version_code", &AppInfor::version_code),
      MakeDataField("admob_show_banner", &AppInfor::admob_show_banner),
      MakeDataField("admob_show_inter", &AppInfor::admob_show_inter),
      MakeDataField("admob_show_native", &AppInfor::admob_show_native),
      MakeDataField("admob_show_reward", &AppInfor::admob_show_reward),
      MakeDataField("inter_start", &AppInfor::inter_start),
      MakeDataField("inter_delay", &AppInfor::inter_delay),
      MakeDataField("admob_banner", &AppInfor::admob_banner),
      MakeDataField("admob_inter", &AppInfor::admob_inter),
      MakeDataField("admob_native", &AppInfor::admob_native),
      MakeDataField("admob_reward", &AppInfor::admob_reward),
      MakeDataField("admob_account", &AppInfor::admob_account),
      MakeDataField("product", &AppInfor::product),
      MakeDataField("update_mode", &AppInfor::update_mode),
      MakeDataField("update_tile", &AppInfor::update_tile),
      MakeDataField("update_message", &AppInfor::update_message),
      MakeDataField("update_action", &AppInfor::update_action),
      MakeDataField("update_link", &AppInfor::update_link),
  };
}
