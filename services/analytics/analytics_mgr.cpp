// AnalyticsMgr: backend registration by mode and the forwarding of each event.
#include "services/analytics/analytics_mgr.hpp"

#include "platform/log/log.hpp"
#include "services/analytics/fire_base_analytics_mgr.hpp"
#include "services/analytics/vendor_analytics_mgr.hpp"

#include <stdexcept>
#include <string>

// Backends sit in a small insertion-ordered list, and the manager walks that list for each call it
// receives. Initilize must run first: it picks the backends from _currentType, adds them under
// fixed keys and then initialises them. After that an event call passes its arguments to one
// backend after another on the caller's thread. The dependency check is the one asynchronous part,
// and it touches only the shared app slot, not the list. Add refuses a duplicate key before
// changing the list, so a failed Add leaves the entries as they were.
void AnalyticsDictionary::Add(int32_t key, std::shared_ptr<IAnalytics> backend) {
  if (ContainsKey(key))
    throw std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(key));
  entries_.emplace_back(key, std::move(backend));
}

bool AnalyticsDictionary::ContainsKey(int32_t key) const {
  for (const auto& [k, b] : entries_)
    if (k == key) return true;
  return false;
}

// Mode All yields [[0,"VendorAnalyticsMgr"],[1,"FireBaseAnalyticsMgr"]]; an empty dictionary
// yields [].
nlohmann::json AnalyticsDictionary::FieldsJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [k, b] : entries_) {
    // The kind comes from the object's runtime type, so a new backend class needs its own cast
    // here or it is dumped as "IAnalytics".
    const char* kind = dynamic_cast<FireBaseAnalyticsMgr*>(b.get())  ? "FireBaseAnalyticsMgr"
                       : dynamic_cast<VendorAnalyticsMgr*>(b.get()) ? "VendorAnalyticsMgr"
                                                                     : "IAnalytics";
    out.push_back({k, kind});
  }
  return out;
}

// A repeated call throws from Add at key 0, before the loop at the end could initialise a backend
// twice.
void AnalyticsMgr::Initilize() {
  switch (_currentType) {
    case AnalyticsType::Firebase: {
      std::shared_ptr<std::atomic<analytics_sdk::App*>> slot = app;
      // The lambda holds its own copy of the shared pointer instead of `this`, which keeps the
      // atomic alive until the worker is done. Readers of app see null until the check succeeds.
      analytics_sdk::CheckAndFixDependenciesAsync([slot](analytics_sdk::DependencyStatus status) {
        // Worker thread: store the app or write the error line, nothing else.
        if (status == analytics_sdk::DependencyStatus::Available)
          slot->store(analytics_sdk::DefaultInstance());
        else
          engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                             analytics_sdk::DependencyStatusName(status));
      });
      // Registration does not wait for the check, so events are forwarded even while app is still
      // null.
      dicAnalytics.Add(0, std::make_shared<FireBaseAnalyticsMgr>());
      break;
    }
    case AnalyticsType::Vendor:
      dicAnalytics.Add(0, std::make_shared<VendorAnalyticsMgr>());
      break;
    case AnalyticsType::All:
      // Key order is delivery order: the vendor backend gets each event before the Firebase one.
      // This mode starts no dependency check.
      dicAnalytics.Add(0, std::make_shared<VendorAnalyticsMgr>());
      dicAnalytics.Add(1, std::make_shared<FireBaseAnalyticsMgr>());
      break;
    default:
      // A value outside the enum, such as 3, lands here, and later events then loop over an empty
      // list.
      return;  // registers nothing
  }
  for (const auto& [key, backend] : dicAnalytics) backend->Initilize();
}

void AnalyticsMgr::Analytics_SendEvent_EarnVirtualCurrency(std::string virtual_Currency_Name, int32_t value) {
  // The string is passed as an lvalue and not moved, because the next backend needs it too. An
  // exception from a backend leaves the loop: in mode All the vendor event is already written when
  // the Firebase backend throws.
  for (const auto& [key, backend] : dicAnalytics) backend->Analytics_SendEvent_EarnVirtualCurrency(virtual_Currency_Name, value);
}

void AnalyticsMgr::Analytics_SendEvent_JoinGroup(std::string group_id) {
  for (const auto& [key, backend] : dicAnalytics) backend->Analytics_SendEvent_JoinGroup(group_id);
}

void AnalyticsMgr::Analytics_SendEvent_LevelEnd(std::string levelName, std::string success) {
  for (const auto& [key, backend] : dicAnalytics) backend->Analytics_SendEvent_LevelEnd(levelName, success);
}

void AnalyticsMgr::Analytics_SendEvent_LevelStart(std::string levelName) {
  for (const auto& [key, backend] : dicAnalytics) backend->Analytics_SendEvent_LevelStart(levelName);
}

void AnalyticsMgr::Analytics_SendEvent_LevelUp(std::string character, int32_t level) {
  for (const auto& [key, backend] : dicAnalytics) backend->Analytics_SendEvent_LevelUp(character, level);
}

void AnalyticsMgr::Analytics_SendEvent_PostScore(int32_t level, std::string character, int32_t score) {
  for (const auto& [key, backend] : dicAnalytics) backend->Analytics_SendEvent_PostScore(level, character, score);
}

void AnalyticsMgr::Analytics_SendEvent_SelectContent(std::string content_Type, std::string item_id) {
  for (const auto& [key, backend] : dicAnalytics) backend->Analytics_SendEvent_SelectContent(content_Type, item_id);
}

void AnalyticsMgr::Analytics_SendEvent_SpendVirtualCurrency(std::string item_name, std::string virtual_currency_name,
                                                            int32_t value) {
  for (const auto& [key, backend] : dicAnalytics)
    backend->Analytics_SendEvent_SpendVirtualCurrency(item_name, virtual_currency_name, value);
}

void AnalyticsMgr::Analytics_SendEvent_TutorialBegin() {
  for (const auto& [key, backend] : dicAnalytics) backend->Analytics_SendEvent_TutorialBegin();
}

void AnalyticsMgr::Analytics_SendEvent_TutorialComplete() {
  for (const auto& [key, backend] : dicAnalytics) backend->Analytics_SendEvent_TutorialComplete();
}

void AnalyticsMgr::Analytics_SendEvent_UnlockAchievement(std::string achievement_id) {
  for (const auto& [key, backend] : dicAnalytics) backend->Analytics_SendEvent_UnlockAchievement(achievement_id);
}

void AnalyticsMgr::Analytics_SendEvent_LevelTimePlay(std::string levelName, float time) {
  // The backends encode the time differently: Firebase sends it as text with one decimal, the
  // vendor as a number.
  for (const auto& [key, backend] : dicAnalytics) backend->Analytics_SendEvent_LevelTimePlay(levelName, time);
}
