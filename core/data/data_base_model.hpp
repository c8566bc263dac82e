// DataBaseModel: holds the stored document in memory, reads and updates it by
// data path, fires the data triggers of every updated path prefix and writes
// the document as compact JSON under the preference "DataPlayer".
//
// Reading: ReadData<PlayerInfo>("info") gives the live std::shared_ptr<PlayerInfo>;
// ReadData<bool>("info/vibrate") the value. Updating:
//   UpdateData("info/vibrate", false)  stores, runs the callback, triggers "info"
//   (with PlayerInfo*) then "info/vibrate" (with false), then saves.
// Errors are raised to the caller: DataPathError for a segment naming no
// field or an absent object, DataCastError for a value of the wrong type; in
// both cases nothing is stored, triggered or saved.
//
// An unreadable stored document (not JSON, or values of the wrong types) is
// copied beside the preferences as DataPlayer.corrupt-<UTC stamp>.json and a
// warning is logged. Text that is not a JSON object gives a fresh default
// document; otherwise every value of the right type is kept and only the
// misfit fields take their defaults (the repaired document is saved).
#pragma once

#include "core/data/data_path_walk.hpp"
#include "core/data/player_data.hpp"
#include "platform/scene/component.hpp"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

/// What ReadData<T> returns: records as shared pointers, everything else as itself.
template <class T>
using DataValue = std::conditional_t<std::is_base_of_v<DataRecord, T>, std::shared_ptr<T>, T>;

class DataBaseModel : public engine::Component {
  PL_COMPONENT(DataBaseModel)

 public:
  /// Loads the stored document, or makes and saves the defaults when there is none; then calls `callBack`.
  /// With a stored document every call replaces the in-memory one by a fresh copy.
  void CreateData(std::function<void()> callBack = {});

  /// The value at `path`, converted to T (records: std::shared_ptr<T>, absent stays nullptr;
  /// std::any: unconverted). Throws DataPathError / DataCastError.
  template <class T>
  DataValue<T> ReadData(const std::string& path) const {
    std::any out;
    ReadDataByPath(data_path_walk::SplitPath(path), Root(), out);
    return Convert<T>(out, path);
  }

  /// Stores `dataNew` at `path`, calls `callBack`, triggers every prefix of `path` shortest first, saves.
  void UpdateData(const std::string& path, const std::any& dataNew, std::function<void()> callBack = {});

  /// The live map at `path` (a map field of a record).
  template <class T>
  std::map<std::string, T>* ReadDataDictionary(const std::string& path) const {
    return ReadData<std::map<std::string, T>*>(path);
  }
  /// The entry `key` of the map at `path`; std::out_of_range when it has none.
  template <class T>
  T ReadDataDictionary(const std::string& path, const std::string& key) const {
    auto* map = ReadDataDictionary<T>(path);
    auto it = map->find(key);
    if (it == map->end()) throw std::out_of_range("data path \"" + path + "\" has no key \"" + key + "\"");
    return it->second;
  }
  /// Stores `dataNew` under `key` of the map at `path`, calls `callBack`, triggers each prefix of `path`
  /// with the object reached there, then `path`/`key` with `dataNew`, and saves.
  template <class T>
  void UpdateDictionary(const std::string& path, const std::string& key, const T& dataNew, std::function<void()> callBack = {}) {
    auto segments = data_path_walk::SplitPath(path);
    auto steps = data_path_walk::Walk(Root(), segments, segments.size());
    auto* map = Convert<std::map<std::string, T>*>(steps.back().value, path);
    if (!map) throw DataPathError("data path \"" + path + "\" is absent");
    (*map)[key] = dataNew;
    if (callBack) callBack();
    std::vector<std::any> lsDataChange;
    for (auto& s : steps) lsDataChange.push_back(s.payload);
    lsDataChange.emplace_back(dataNew);
    segments.push_back(key);
    FireTriggers(segments, lsDataChange);
    SaveData();
  }

  /// The in-memory document (absent until CreateData runs).
  const std::shared_ptr<PlayerData>& document() const { return playerData; }

  /// Writes the document when the app quits.
  void OnApplicationQuit() override;

 private:
  /// A new AppInfor with the built-in defaults.
  std::shared_ptr<AppInfor> CreateAppInfor() const;
  /// The document of a first start.
  std::shared_ptr<PlayerData> DefaultDocument() const;
  /// Reads the stored document; false when there is none (or it was unreadable and set aside).
  bool LoadData();
  /// Writes the document as compact JSON under "DataPlayer" (nothing while there is no document).
  void SaveData();

  void ReadDataByPath(const std::vector<std::string>& paths, const std::shared_ptr<DataRecord>& dataIn, std::any& outData) const;
  void UpdateDataByPath(const std::vector<std::string>& paths, const std::shared_ptr<DataRecord>& data, const std::any& dataNew,
                        std::vector<std::any>& lsDataChange, const std::function<void()>& callBack);
  void FireTriggers(const std::vector<std::string>& segments, const std::vector<std::any>& lsDataChange);
  std::shared_ptr<DataRecord> Root() const;

  template <class T>
  static DataValue<T> Convert(const std::any& value, const std::string& path) {
    if constexpr (std::is_same_v<T, std::any>) {
      return value;
    } else if constexpr (std::is_base_of_v<DataRecord, T>) {
      return AsRecord<T>(value);
    } else {
      if (const T* v = std::any_cast<T>(&value)) return *v;
      throw DataCastError("data path \"" + path + "\" holds " + AnyTypeName(value) + ", not the type asked for");
    }
  }

  std::shared_ptr<PlayerData> playerData;

  PL_FIELDS(playerData)
};
