// VendorAnalyticsMgr: each operation as one custom event of the vendor service.
#include "services/analytics/vendor_analytics_mgr.hpp"

#include "services/analytics/vendor_analytics.hpp"

using vendor_analytics::CustomEvent;

// Each event call builds a name and a value map and passes them to CustomEvent, which appends them
// to the vendor file. Nothing is kept between calls, so there is nothing to set up here.
// CustomEvent does no name check or shortening of its own, unlike the SDK's LogEvent, and its
// returned text is ignored.
void VendorAnalyticsMgr::Initilize() {}

void VendorAnalyticsMgr::Analytics_SendEvent_EarnVirtualCurrency(std::string virtual_Currency_Name, int32_t value) {
  // "Currency" carries the amount; the currency's name goes under "VirtualCurrencyName".
  CustomEvent("EarnVirtualCurrency", {{"VirtualCurrencyName", virtual_Currency_Name}, {"Currency", int64_t{value}}});
}

void VendorAnalyticsMgr::Analytics_SendEvent_JoinGroup(std::string group_id) {
  CustomEvent("JoinGroup", {{"GroupId", group_id}});
}

void VendorAnalyticsMgr::Analytics_SendEvent_LevelEnd(std::string levelName, std::string success) {
  CustomEvent("LevelEnd", {{"LevelName", levelName}, {"Success", success}});
}

void VendorAnalyticsMgr::Analytics_SendEvent_LevelStart(std::string levelName) {
  CustomEvent("LevelStart", {{"LevelName", levelName}});
}

void VendorAnalyticsMgr::Analytics_SendEvent_LevelUp(std::string character, int32_t level) {
  CustomEvent("LevelUp", {{"Character", character}, {"Level", int64_t{level}}});
}

void VendorAnalyticsMgr::Analytics_SendEvent_PostScore(int32_t level, std::string character, int32_t score) {
  CustomEvent("PostScore", {{"Level", int64_t{level}}, {"Character", character}, {"Score", int64_t{score}}});
}

void VendorAnalyticsMgr::Analytics_SendEvent_SelectContent(std::string content_Type, std::string item_id) {
  // These keys contain underscores, unlike "LevelName" or "GroupId". Spellings differ between
  // events, so making them uniform would change the recorded data.
  CustomEvent("SelectContent", {{"Content_Type", content_Type}, {"Items_Id", item_id}});
}

void VendorAnalyticsMgr::Analytics_SendEvent_SpendVirtualCurrency(std::string item_name,
                                                                 std::string virtual_currency_name, int32_t value) {
  CustomEvent("SpendVirtualCurrency",
              {{"Item_Name", item_name}, {"VirtualCurrencyName", virtual_currency_name}, {"Currency", int64_t{value}}});
}

void VendorAnalyticsMgr::Analytics_SendEvent_TutorialBegin() { CustomEvent("TutorialBegin"); }

void VendorAnalyticsMgr::Analytics_SendEvent_TutorialComplete() { CustomEvent("TutorialComplete"); }

void VendorAnalyticsMgr::Analytics_SendEvent_UnlockAchievement(std::string achievement_id) {
  CustomEvent("UnlockAchievement", {{"Achievement_Id", achievement_id}});
}

void VendorAnalyticsMgr::Analytics_SendEvent_LevelTimePlay(std::string levelName, float time) {
  // "Level_End" and "Level_Name" are distinct from the "LevelEnd" and "LevelName" of the level-end
  // event, so the two kinds stay separable in the file. The time is passed as a number, not as
  // formatted text as in the Firebase backend.
  CustomEvent("Level_End", {{"Level_Name", levelName}, {"TimePlay", AnalyticsEventLog::FloatAsDouble(time)}});
}
