// NotificationMgr: builds the daily reminder and sends it on the "daily_notify" channel.
#include "shell/notifications/notification_mgr.hpp"

#include "platform/random/random.hpp"

#include <ctime>

namespace {

/// `now`'s local date at hours:minutes:seconds local time.
std::chrono::system_clock::time_point TodayAt(std::chrono::system_clock::time_point now, int hours, int minutes,
                                              int seconds) {
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  tm.tm_hour = hours;
  tm.tm_min = minutes;
  tm.tm_sec = seconds;
  tm.tm_isdst = -1;  // whatever applies on that date at that hour
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

}  // namespace

NotificationMgr::NotificationMgr()
    : NotificationMgr(engine::device::LocalNotifications(), std::chrono::system_clock::now()) {}

NotificationMgr::NotificationMgr(engine::device::LocalNotificationService& service,
                                 std::chrono::system_clock::time_point now)
    : service_(service), now_(now) {
  Content = {
      "Time to relax with Plumora!!!",
      "Relax with attractive Plumora!",
      "Many Plumora is waiting for you!",
      "Time to relax & twitch your finger!",
      "Antistress with new fidget!",
      "Balance your mood with Plumora!",
  };
  LoadContentNotify();
  SendAndroidNotification(ID_NOTIFICATION_DAILY);
}

void NotificationMgr::LoadContentNotify() {
  listnotifies = {};
  ContentNotification daily;
  daily.id = ID_NOTIFICATION_DAILY;
  daily.title = "Plumora";
  daily.content = Content[engine::Random::Range(0, 6)];
  daily.isRepeat = true;
  daily.time_hours = engine::Random::Range(18, 22);
  daily.time_minutes = 0;
  daily.time_seconds = 0;
  daily.timePushAndroid = TodayAt(now_, daily.time_hours, daily.time_minutes, daily.time_seconds);
  // An hour already past today would fire at once: the first reminder is tomorrow's.
  if (daily.timePushAndroid <= now_)
    daily.timePushAndroid =
        TodayAt(now_ + std::chrono::hours(24), daily.time_hours, daily.time_minutes, daily.time_seconds);
  daily.intervalTime = std::chrono::hours(24);
  listnotifies.emplace(ID_NOTIFICATION_DAILY, daily);
}

void NotificationMgr::SendNotify(const std::string& id_notify) { SendAndroidNotification(id_notify); }

void NotificationMgr::SendAndroidNotification(const std::string& id_notify) {
  const ContentNotification& content = listnotifies.at(id_notify);  // an unknown id is an error
  engine::device::LocalNotification notification;  // every other option off
  notification.number = 11;
  notification.title = content.title;
  notification.text = content.content;
  notification.fire_time = content.timePushAndroid;
  notification.repeat_interval = content.intervalTime;
  notification.small_icon = "icon_0";
  notification.large_icon = "icon_1";
  // The channel's renewal and the reminder reach the store in one write: a kill leaves the old reminder or the new.
  service_.BeginChanges();
  RegisterAndroidNorification(id_notify);
  try {
    service_.SendNotification(notification, id_notify);  // the returned id is not kept
    service_.CommitChanges();
  } catch (const engine::device::LocalNotificationError&) {
    service_.DropChanges();
    // A channel that could not be written makes the send fail as "not registered"; its own error says why.
    if (!channelError_.empty()) throw engine::device::LocalNotificationError(channelError_);
    throw;
  }
}

void NotificationMgr::SendIOSNotification(const std::string& id_notify) {}

void NotificationMgr::RegisterAndroidNorification(const std::string& idChannel) {
  try {
    service_.DeleteNotificationChannel(idChannel);
    engine::device::NotificationChannel channel;
    channel.id = idChannel;
    channel.importance = engine::device::kImportanceHigh;
    service_.RegisterNotificationChannel(channel);
  } catch (const std::exception& e) {
    // Channel errors never stop the reminder; the reason is kept in case the send fails too.
    channelError_ = e.what();
  } catch (...) {
  }
}
