// AppInfor: the stored app configuration, replaced by a newer remotely
// fetched document (same JSON keys, read with RecordFromJsonText<AppInfor>).
// Every field is a string; a new record has them all empty.
#pragma once

#include "core/data/data_record.hpp"
#include "platform/scene/fields.hpp"

#include <string>

class AppInfor : public DataRecord {
  PL_DATA_RECORD(AppInfor)

 public:
  std::string version_name;
  std::string version_code;  // compared as an integer with a fetched one
  std::string admob_show_banner;
  std::string admob_show_inter;
  std::string admob_show_native;
  std::string admob_show_reward;
  std::string inter_start;
  std::string inter_delay;
  std::string admob_banner;
  std::string admob_inter;
  std::string admob_native;
  std::string admob_reward;
  std::string admob_account;
  std::string product;
  std::string update_mode;
  std::string update_tile;
  std::string update_message;
  std::string update_action;
  std::string update_link;

  PL_RECORD_FIELDS(version_name, version_code, admob_show_banner, admob_show_inter, admob_show_native,
                   admob_show_reward, inter_start, inter_delay, admob_banner, admob_inter, admob_native,
                   admob_reward, admob_account, product, update_mode, update_tile, update_message,
                   update_action, update_link)

 private:
  static DataFieldTable MakeFields();
};

/// Build-time identifiers stored in a new AppInfor (placeholders: the desktop build shows no ads).
namespace app_infor_build {
inline constexpr const char* kAdmobBanner = "ca-app-pub-0000000000000000/0000000001";
inline constexpr const char* kAdmobInter = "ca-app-pub-0000000000000000/0000000002";
inline constexpr const char* kAdmobAccount = "plumora";
}  // namespace app_infor_build
