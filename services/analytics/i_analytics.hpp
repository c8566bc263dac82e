// IAnalytics: the analytics backend interface. One operation per event kind;
// each backend turns a call into its service's event form. Only LevelStart
// and LevelTimePlay are sent by the app; the others keep fixed layouts.
#pragma once

#include <cstdint>
#include <string>

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;

  /// Prepares the backend (both backends: nothing to do).
  virtual void Initilize() = 0;
  /// Currency earned: currency name and amount.
  virtual void Analytics_SendEvent_EarnVirtualCurrency(std::string virtual_Currency_Name, int32_t value) = 0;
  /// A group was joined.
  virtual void Analytics_SendEvent_JoinGroup(std::string group_id) = 0;
  /// A level (toy) ended with a success text.
  virtual void Analytics_SendEvent_LevelEnd(std::string levelName, std::string success) = 0;
  /// A level (toy) was opened.
  virtual void Analytics_SendEvent_LevelStart(std::string levelName) = 0;
  /// A character reached a level.
  virtual void Analytics_SendEvent_LevelUp(std::string character, int32_t level) = 0;
  /// A score was posted.
  virtual void Analytics_SendEvent_PostScore(int32_t level, std::string character, int32_t score) = 0;
  /// Content was selected.
  virtual void Analytics_SendEvent_SelectContent(std::string content_Type, std::string item_id) = 0;
  /// Currency spent on an item.
  virtual void Analytics_SendEvent_SpendVirtualCurrency(std::string item_name, std::string virtual_currency_name,
                                                        int32_t value) = 0;
  /// The tutorial began.
  virtual void Analytics_SendEvent_TutorialBegin() = 0;
  /// The tutorial was completed.
  virtual void Analytics_SendEvent_TutorialComplete() = 0;
  /// An achievement was unlocked.
  virtual void Analytics_SendEvent_UnlockAchievement(std::string achievement_id) = 0;
  /// Time spent in a level (toy), in minutes.
  virtual void Analytics_SendEvent_LevelTimePlay(std::string levelName, float time) = 0;
};
