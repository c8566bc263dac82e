// FireBaseAnalyticsMgr: each operation as one predefined SDK event; integers go as 64-bit values.
#include "services/analytics/fire_base_analytics_mgr.hpp"

#include "platform/log/log.hpp"
#include "services/analytics/analytics_sdk.hpp"

#include <exception>

using analytics_sdk::LogEvent;

// Each event call maps its arguments to snake_case parameters and hands them to LogEvent, which
// writes them before returning. The class keeps no state and needs no setup, so this body is empty
// and events work without the default app. Exceptions from LogEvent reach the caller, and through
// AnalyticsMgr they stop the forwarding loop.
void FireBaseAnalyticsMgr::Initilize() {}

void FireBaseAnalyticsMgr::Analytics_SendEvent_EarnVirtualCurrency(std::string virtual_Currency_Name, int32_t value) {
  // Braces make the widening to 64 bits explicit and would reject a narrowing conversion; negative
  // amounts keep their value.
  LogEvent("earn_virtual_currency", {{"virtual_currency_name", virtual_Currency_Name}, {"value", int64_t{value}}});
}

void FireBaseAnalyticsMgr::Analytics_SendEvent_JoinGroup(std::string group_id) {
  // Unlike the other operations, this one writes an error line first. The bare throw below passes
  // on the same exception with its original type.
  try {
    LogEvent("join_group", {{"group_id", group_id}});
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    throw;
  }
}

void FireBaseAnalyticsMgr::Analytics_SendEvent_LevelEnd(std::string levelName, std::string success) {
  LogEvent("level_end", {{"level_name", levelName}, {"success", success}});
}

void FireBaseAnalyticsMgr::Analytics_SendEvent_LevelStart(std::string levelName) {
  LogEvent("level_start", {{"level_name", levelName}});
}

void FireBaseAnalyticsMgr::Analytics_SendEvent_LevelUp(std::string character, int32_t level) {
  LogEvent("level_up", {{"character", character}, {"level", int64_t{level}}});
}

void FireBaseAnalyticsMgr::Analytics_SendEvent_PostScore(int32_t level, std::string character, int32_t score) {
  // Score is listed first although it is the last argument; level and score are both integers, so
  // swapping them would compile unnoticed.
  LogEvent("post_score", {{"score", int64_t{score}}, {"character", character}, {"level", int64_t{level}}});
}

void FireBaseAnalyticsMgr::Analytics_SendEvent_SelectContent(std::string content_Type, std::string item_id) {
  LogEvent("select_content", {{"content_type", content_Type}, {"item_id", item_id}});
}

void FireBaseAnalyticsMgr::Analytics_SendEvent_SpendVirtualCurrency(std::string item_name,
                                                                   std::string virtual_currency_name, int32_t value) {
  LogEvent("spend_virtual_currency",
           {{"item_name", item_name}, {"virtual_currency_name", virtual_currency_name}, {"value", int64_t{value}}});
}

void FireBaseAnalyticsMgr::Analytics_SendEvent_TutorialBegin() { LogEvent("tutorial_begin"); }

void FireBaseAnalyticsMgr::Analytics_SendEvent_TutorialComplete() { LogEvent("tutorial_complete"); }

void FireBaseAnalyticsMgr::Analytics_SendEvent_UnlockAchievement(std::string achievement_id) {
  LogEvent("unlock_achievement", {{"achievement_id", achievement_id}});
}

void FireBaseAnalyticsMgr::Analytics_SendEvent_LevelTimePlay(std::string levelName, float time) {
  // Shares the event name and both keys with LevelEnd, so in the event file only the success text
  // tells them apart: 1.5 minutes gives "1.5".
  LogEvent("level_end", {{"level_name", levelName}, {"success", AnalyticsEventLog::FormatOneDecimal(time)}});
}
