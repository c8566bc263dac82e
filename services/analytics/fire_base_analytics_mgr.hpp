// FireBaseAnalyticsMgr: the analytics backend of the analytics and
// crash-reporting SDK; each call logs one of the SDK's predefined events
// (names in the SDK's style: "level_start" with "level_name", ...).
#pragma once

#include "services/analytics/i_analytics.hpp"

class FireBaseAnalyticsMgr : public IAnalytics {
 public:
  /// Nothing to prepare.
  void Initilize() override;
  /// "earn_virtual_currency": virtual_currency_name, value.
  void Analytics_SendEvent_EarnVirtualCurrency(std::string virtual_Currency_Name, int32_t value) override;
  /// "join_group": group_id. A failure of the SDK is logged and passed on.
  void Analytics_SendEvent_JoinGroup(std::string group_id) override;
  /// "level_end": level_name, success.
  void Analytics_SendEvent_LevelEnd(std::string levelName, std::string success) override;
  /// "level_start": level_name.
  void Analytics_SendEvent_LevelStart(std::string levelName) override;
  /// "level_up": character, level.
  void Analytics_SendEvent_LevelUp(std::string character, int32_t level) override;
  /// "post_score": score, character, level.
  void Analytics_SendEvent_PostScore(int32_t level, std::string character, int32_t score) override;
  /// "select_content": content_type, item_id.
  void Analytics_SendEvent_SelectContent(std::string content_Type, std::string item_id) override;
  /// "spend_virtual_currency": item_name, virtual_currency_name, value.
  void Analytics_SendEvent_SpendVirtualCurrency(std::string item_name, std::string virtual_currency_name,
                                                int32_t value) override;
  /// "tutorial_begin".
  void Analytics_SendEvent_TutorialBegin() override;
  /// "tutorial_complete".
  void Analytics_SendEvent_TutorialComplete() override;
  /// "unlock_achievement": achievement_id.
  void Analytics_SendEvent_UnlockAchievement(std::string achievement_id) override;
  /// "level_end": level_name, success = the minutes with one decimal ("1.5").
  void Analytics_SendEvent_LevelTimePlay(std::string levelName, float time) override;
};
