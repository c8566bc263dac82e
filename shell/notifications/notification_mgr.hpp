// NotificationMgr: schedules the daily reminder. Creating one (the boot
// component does it when the app quits) schedules one local notification:
// first at a random full hour from 18:00 to 21:00 local time (today, or
// tomorrow when today's hour has passed), then every day, titled "Plumora" with one of six texts picked at random. It
// does all its work in its constructor; callers do not keep it.
//
// On the desktop, deleting the channel before registering it again cancels
// the reminders of earlier quits, so each quit leaves exactly one reminder.
#pragma once

#include "platform/device/local_notifications.hpp"

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <string>

class NotificationMgr {
 public:
  static inline const std::string ID_NOTIFICATION_DAILY = "daily_notify";
  static inline const std::string ID_NOTIFICATION_SPINNER = "spinner_notify";  // not used by any operation

  /// One reminder as this class describes it.
  struct ContentNotification {
    std::string id;
    std::string title;
    std::optional<std::string> subtitle;
    std::string content;
    bool isRepeat = false;
    int time_hours = 0;
    int time_minutes = 0;
    int time_seconds = 0;
    std::chrono::system_clock::time_point timePushAndroid{};  // local date and time of the first showing
    std::chrono::seconds intervalTime{0};
  };

  /// The six reminder texts.
  std::array<std::string, 6> Content;
  /// The reminders this object knows (one, "daily_notify").
  std::map<std::string, ContentNotification> listnotifies;

  /// Schedules the daily reminder on the app's notification service. Throws LocalNotificationError
  /// when it cannot be stored (a failed channel write is the error reported).
  NotificationMgr();
  /// The same on `service`, taking `now` as the current time (tests).
  NotificationMgr(engine::device::LocalNotificationService& service, std::chrono::system_clock::time_point now);

 private:
  void LoadContentNotify();
  void SendNotify(const std::string& id_notify);
  void SendAndroidNotification(const std::string& id_notify);
  void SendIOSNotification(const std::string& id_notify);
  void RegisterAndroidNorification(const std::string& idChannel);

  engine::device::LocalNotificationService& service_;
  std::chrono::system_clock::time_point now_;
  std::string channelError_;  // why the channel step failed, reported if the send then fails
};
