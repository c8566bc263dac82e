// DataBaseModel: load, create, walk, trigger and save of the stored document.
#include "core/data/data_base_model.hpp"

#include "core/data/data_path.hpp"
#include "core/design_pattern/data_trigger.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/prefs/preferences.hpp"

// Keeps one in-memory document in step with its JSON text in the preferences. CreateData comes
// first and fills playerData, from storage or from the defaults; until then the root is null and
// path reads and updates throw. An update then runs in a fixed order: store, callback, triggers,
// save. The path work itself is left to data_path_walk.
std::shared_ptr<PlayerData> DataBaseModel::DefaultDocument() const {
  auto data = std::make_shared<PlayerData>();
  auto info = std::make_shared<PlayerInfo>();
  info->isfirstplay = true;
  info->vibrate = true;
  info->sound = true;
  info->israte = false;
  info->musicnumber = 1.0;
  info->seasonumber = 0;
  data->info = info;
  data->appinfor = CreateAppInfor();
  return data;
}

// Loading again replaces playerData, so record pointers handed out earlier no longer belong to the
// document.
void DataBaseModel::CreateData(std::function<void()> callBack) {
  if (!LoadData()) {
    playerData = DefaultDocument();
    SaveData();
  }
  if (callBack) callBack();
}

// Numbers and switches are written as text because AppInfor holds nothing but strings.
std::shared_ptr<AppInfor> DataBaseModel::CreateAppInfor() const {
  auto a = std::make_shared<AppInfor>();
  a->version_name = "1.0.0";
  a->version_code = "1";
  a->admob_show_banner = "1";
  a->admob_show_inter = "1";
  a->admob_show_native = "0";
  a->admob_show_reward = "0";
  a->inter_start = "0";
  a->inter_delay = "30";
  a->admob_banner = app_infor_build::kAdmobBanner;
  a->admob_inter = app_infor_build::kAdmobInter;
  a->admob_native = "not-have";
  a->admob_reward = "not-have";
  a->admob_account = app_infor_build::kAdmobAccount;
  a->product = "android_plumora";
  a->update_mode = "0";
  a->update_tile = "New Version Available";
  a->update_message = "not-have";
  a->update_action = "Update Now!";
  a->update_link = "not-have";
  return a;
}

bool DataBaseModel::LoadData() {
  if (!engine::Preferences::HasKey(DataPath::DataKey)) return false;
  std::string text = engine::Preferences::GetString(DataPath::DataKey);
  try {
    // Assigned only after the whole text has been read, so a failed read leaves the previous
    // document in place.
    playerData = RecordFromJsonText<PlayerData>(text);
    return true;
  } catch (const DataFormatError& e) {
    // Keep the unreadable text for inspection; keep every field that still reads, defaults for the rest.
    std::string backup = engine::WriteCorruptBackup(engine::DataDir::File(std::string(DataPath::DataKey) + ".json"), text);
    const std::string kept = backup.empty() ? std::string("<backup failed>") : backup;
    // Parsing with exceptions off yields a discarded value for text that is not JSON, which the
    // next test catches.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      engine::Log::Warning(std::string("Stored \"") + DataPath::DataKey + "\" is unreadable (" + e.what() + "); kept as " +
                           kept + ", starting with a new document");
      // Returning false makes CreateData save defaults over this same key, which is why the backup
      // is taken first.
      return false;
    }
    std::vector<std::string> rejected;
    // Merging into the defaults, not into an empty record, decides the fallback: a missing or
    // misfit "musicnumber" ends up as 1.0, where a plain read gives 0 for a missing one.
    auto data = DefaultDocument();
    data->MergeJson(j, &rejected);
    std::string fields;
    for (const std::string& r : rejected) fields += (fields.empty() ? "" : ", ") + r;
    engine::Log::Warning(std::string("Stored \"") + DataPath::DataKey + "\" has values of the wrong type (" + fields +
                         "); kept as " + kept + ", those fields take their defaults and the others are kept");
    playerData = data;
    // CreateData does not save after a true result, so the repaired document is written here.
    SaveData();
    return true;
  }
}

void DataBaseModel::SaveData() {
  // Quitting before CreateData has run comes through here with no document, and the stored text is
  // then left alone.
  if (!playerData) return;
  engine::Preferences::SetString(DataPath::DataKey, playerData->ToJsonText());
}

void DataBaseModel::OnApplicationQuit() { SaveData(); }

std::shared_ptr<DataRecord> DataBaseModel::Root() const { return playerData; }

void DataBaseModel::ReadDataByPath(const std::vector<std::string>& paths, const std::shared_ptr<DataRecord>& dataIn, std::any& outData) const {
  outData = data_path_walk::Read(dataIn, paths);
}

void DataBaseModel::UpdateDataByPath(const std::vector<std::string>& paths, const std::shared_ptr<DataRecord>& data, const std::any& dataNew,
                                     std::vector<std::any>& lsDataChange, const std::function<void()>& callBack) {
  // A bad path or type throws here, before the callback, so neither it nor the triggers and the
  // save in UpdateData are reached.
  lsDataChange = data_path_walk::Update(data, paths, dataNew);
  if (callBack) callBack();
}

void DataBaseModel::FireTriggers(const std::vector<std::string>& segments, const std::vector<std::any>& lsDataChange) {
  // Needs one payload per segment: for "info/vibrate", k = 0 sends lsDataChange[0] to "info" and k
  // = 1 sends lsDataChange[1] to "info/vibrate". UpdateDictionary appends its key to the segments
  // to keep the two lists equally long.
  for (size_t k = 0; k < segments.size(); ++k) DataTrigger::TriggerEventData(lsDataChange[k], data_path_walk::Prefix(segments, k + 1));
}

void DataBaseModel::UpdateData(const std::string& path, const std::any& dataNew, std::function<void()> callBack) {
  auto segments = data_path_walk::SplitPath(path);
  std::vector<std::any> lsDataChange;
  UpdateDataByPath(segments, Root(), dataNew, lsDataChange, callBack);
  FireTriggers(segments, lsDataChange);
  SaveData();
}
