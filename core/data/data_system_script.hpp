// DataSystemScript: save and load one value in a file directly in the app's
// data folder (folder + "/" + name). The file holds JSON
//   {"type": "<type tag>", "data": <value or null>}
// Records (DataRecord) are written through their field tables, other types
// through nlohmann::json (to_json/from_json). Loading a value saved as
// another type is an invalid cast (DataCastError); a missing file logs the
// error "Save file not found" and gives nullptr.
#pragma once

#include "core/data/data_record.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <typeinfo>

class DataSystemScript {
 public:
  /// Writes `dataSave` into the file `nameSave` (created or truncated).
  template <class T>
  static void SaveData(const T& dataSave, const std::string& nameSave) {
    Write(nameSave, {{"type", TypeTag<T>()}, {"data", ToJson(dataSave)}});
  }
  /// Writes an absent value when `dataSave` is null.
  template <class T>
  static void SaveData(const std::shared_ptr<T>& dataSave, const std::string& nameSave) {
    Write(nameSave, {{"type", TypeTag<T>()}, {"data", dataSave ? ToJson(*dataSave) : nlohmann::ordered_json(nullptr)}});
  }

  /// Reads the value back; nullptr when the file is missing (logged) or the value was absent.
  /// Throws DataCastError when the file holds another type, DataFormatError when it is unreadable.
  template <class T>
  static std::shared_ptr<T> LoadData(const std::string& nameLoad) {
    nlohmann::ordered_json doc;
    if (!Read(nameLoad, &doc)) return nullptr;
    std::string tag = doc.value("type", std::string());
    if (tag != TypeTag<T>()) throw DataCastError("\"" + nameLoad + "\" holds " + tag + ", not " + TypeTag<T>());
    const auto& data = doc["data"];
    if (data.is_null()) return nullptr;
    auto out = std::make_shared<T>();
    try {
      if constexpr (std::is_base_of_v<DataRecord, T>) {
        out->FromJson(data);
      } else {
        *out = data.template get<T>();
      }
    } catch (const nlohmann::json::exception& e) {
      throw DataFormatError("\"" + nameLoad + "\": " + e.what());
    }
    return out;
  }

  /// Full path of a file in the data folder.
  static std::string PathOf(const std::string& name);

 private:
  template <class T>
  static std::string TypeTag() {
    if constexpr (std::is_base_of_v<DataRecord, T>) {
      return std::string(T().RecordName());
    } else {
      return typeid(T).name();
    }
  }
  template <class T>
  static nlohmann::ordered_json ToJson(const T& v) {
    if constexpr (std::is_base_of_v<DataRecord, T>) {
      return v.ToJson();
    } else {
      return nlohmann::ordered_json(v);
    }
  }
  static void Write(const std::string& name, const nlohmann::ordered_json& doc);
  /// False (after logging "Save file not found") when the file does not exist.
  static bool Read(const std::string& name, nlohmann::ordered_json* doc);
};
