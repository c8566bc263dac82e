// VendorAnalyticsMgr: the analytics backend of the engine vendor's service;
// each call sends one custom event with a map of values.
#pragma once

#include "services/analytics/i_analytics.hpp"

class VendorAnalyticsMgr : public IAnalytics {
 public:
  /// Nothing to prepare.
  void Initilize() override;
  /// "EarnVirtualCurrency": VirtualCurrencyName, Currency.
  void Analytics_SendEvent_EarnVirtualCurrency(std::string virtual_Currency_Name, int32_t value) override;
  /// "JoinGroup": GroupId.
  void Analytics_SendEvent_JoinGroup(std::string group_id) override;
  /// "LevelEnd": LevelName, Success.
  void Analytics_SendEvent_LevelEnd(std::string levelName, std::string success) override;
  /// "LevelStart": LevelName.
  void Analytics_SendEvent_LevelStart(std::string levelName) override;
  /// "LevelUp": Character, Level.
  void Analytics_SendEvent_LevelUp(std::string character, int32_t level) override;
  /// "PostScore": Level, Character, Score.
  void Analytics_SendEvent_PostScore(int32_t level, std::string character, int32_t score) override;
  /// "SelectContent": Content_Type, Items_Id.
  void Analytics_SendEvent_SelectContent(std::string content_Type, std::string item_id) override;
  /// "SpendVirtualCurrency": Item_Name, VirtualCurrencyName, Currency.
  void Analytics_SendEvent_SpendVirtualCurrency(std::string item_name, std::string virtual_currency_name,
                                                int32_t value) override;
  /// "TutorialBegin".
  void Analytics_SendEvent_TutorialBegin() override;
  /// "TutorialComplete".
  void Analytics_SendEvent_TutorialComplete() override;
  /// "UnlockAchievement": Achievement_Id.
  void Analytics_SendEvent_UnlockAchievement(std::string achievement_id) override;
  /// "Level_End": Level_Name, TimePlay (float minutes).
  void Analytics_SendEvent_LevelTimePlay(std::string levelName, float time) override;
};
