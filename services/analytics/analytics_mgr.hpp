// AnalyticsMgr: the analytics facade. Initilize registers the backends chosen
// by _currentType (scene content, default Vendor); every event operation is
// forwarded, with the same arguments, to each registered backend in
// registration order. Before Initilize events go nowhere.
//
//   AnalyticsMgr::Instance()->Analytics_SendEvent_LevelStart("Game_63");
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "services/analytics/analytics_sdk.hpp"
#include "services/analytics/i_analytics.hpp"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

/// Backends by key, iterated in insertion order.
class AnalyticsDictionary {
 public:
  using Entry = std::pair<int32_t, std::shared_ptr<IAnalytics>>;
  /// Adds `backend` under `key`; throws std::invalid_argument when the key is already there.
  void Add(int32_t key, std::shared_ptr<IAnalytics> backend);
  /// Whether a backend is registered under `key`.
  bool ContainsKey(int32_t key) const;
  /// Number of registered backends.
  size_t Count() const { return entries_.size(); }
  /// Entries in insertion order.
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }
  /// Keys and backend kinds, for scene dumps.
  nlohmann::json FieldsJson() const;

 private:
  std::vector<Entry> entries_;
};

class AnalyticsMgr : public TesselBase::Base::DesignPattern::SingletonComponent<AnalyticsMgr>, public IAnalytics {
  PL_COMPONENT(AnalyticsMgr)

 public:
  enum class AnalyticsType : int32_t { Firebase = 0, Vendor = 1, All = 2 };

  /// Registered backends (filled by Initilize, never emptied).
  AnalyticsDictionary dicAnalytics;
  /// Which backends Initilize registers (scene content).
  AnalyticsType _currentType = AnalyticsType::Vendor;
  /// The SDK's default app, stored by the dependency check's worker thread (mode Firebase); shared so the
  /// worker never writes into a destroyed component.
  std::shared_ptr<std::atomic<analytics_sdk::App*>> app = std::make_shared<std::atomic<analytics_sdk::App*>>(nullptr);

  /// Registers the backends of _currentType and initialises them; a second call throws (key exists).
  void Initilize() override;
  /// Forwards to every backend in registration order.
  void Analytics_SendEvent_EarnVirtualCurrency(std::string virtual_Currency_Name, int32_t value) override;
  /// Forwards to every backend in registration order.
  void Analytics_SendEvent_JoinGroup(std::string group_id) override;
  /// Forwards to every backend in registration order.
  void Analytics_SendEvent_LevelEnd(std::string levelName, std::string success) override;
  /// Forwards "a toy was opened".
  void Analytics_SendEvent_LevelStart(std::string levelName) override;
  /// Forwards to every backend in registration order.
  void Analytics_SendEvent_LevelUp(std::string character, int32_t level) override;
  /// Forwards to every backend in registration order.
  void Analytics_SendEvent_PostScore(int32_t level, std::string character, int32_t score) override;
  /// Forwards to every backend in registration order.
  void Analytics_SendEvent_SelectContent(std::string content_Type, std::string item_id) override;
  /// Forwards to every backend in registration order.
  void Analytics_SendEvent_SpendVirtualCurrency(std::string item_name, std::string virtual_currency_name,
                                                int32_t value) override;
  /// Forwards to every backend in registration order.
  void Analytics_SendEvent_TutorialBegin() override;
  /// Forwards to every backend in registration order.
  void Analytics_SendEvent_TutorialComplete() override;
  /// Forwards to every backend in registration order.
  void Analytics_SendEvent_UnlockAchievement(std::string achievement_id) override;
  /// Forwards "minutes spent in a toy".
  void Analytics_SendEvent_LevelTimePlay(std::string levelName, float time) override;

  PL_FIELDS(dicAnalytics, _currentType, app)
};
