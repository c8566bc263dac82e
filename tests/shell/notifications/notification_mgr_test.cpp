/*
 * Checks the reminder that constructing a NotificationMgr schedules: the constructor replaces the
 * channel and then sends one repeating notification, with its hour and text drawn at random. Where
 * calls and times matter, a RecordingService and a chosen local time are passed in, so the result
 * depends only on the draw. The desktop store is used for the error text and for showing that
 * repeated construction leaves a single reminder. Times are compared as local clock fields,
 * through LocalToday and Local.
 */
#include "shell/notifications/notification_mgr.hpp"

#include "platform/prefs/data_dir.hpp"
#include "platform/random/random.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <set>

namespace {

using engine::device::DesktopLocalNotifications;
using engine::device::LocalNotification;
using engine::device::LocalNotificationError;
using engine::device::NotificationChannel;
using Clock = std::chrono::system_clock;
using NotificationMgrTest = testing_support::EngineTest;

// A set, since the order of the texts does not matter and each drawn text is only looked up.
const std::set<std::string> kTexts = {
    "Time to relax with Plumora!!!",       "Relax with attractive Plumora!", "Many Plumora is waiting for you!",
    "Time to relax & twitch your finger!", "Antistress with new fidget!",    "Balance your mood with Plumora!",
};

/// Today (local) at h:m.
Clock::time_point LocalToday(int h, int m) {
  std::time_t t = Clock::to_time_t(Clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  tm.tm_hour = h;
  tm.tm_min = m;
  tm.tm_sec = 0;
  // Lets mktime work out daylight saving for the new hour. Keeping the flag of the present moment
  // could move the result by an hour on a changeover day.
  tm.tm_isdst = -1;
  return Clock::from_time_t(std::mktime(&tm));
}

std::tm Local(Clock::time_point t) {
  std::time_t s = Clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&s, &tm);
  return tm;
}

/// Records the calls; can be told to fail.
class RecordingService : public engine::device::LocalNotificationService {
 public:
  void DeleteNotificationChannel(const std::string& id) override {
    // Recorded before the throw, so a failed attempt still shows in the list of calls.
    calls.push_back("delete " + id);
    if (fail_channels) throw LocalNotificationError("channel store is read-only");
  }
  void RegisterNotificationChannel(const NotificationChannel& channel) override {
    // Name and description are quoted so that empty ones stay visible as ''.
    calls.push_back("register " + channel.id + " " + std::to_string(channel.importance) + " '" + channel.name +
                    "' '" + channel.description + "'");
    if (fail_channels) throw LocalNotificationError("channel store is read-only");
  }
  int SendNotification(const LocalNotification& notification, const std::string& channel_id) override {
    calls.push_back("send " + channel_id);
    // Thrown before the notification is stored, so sent holds only the successful ones.
    if (fail_send) throw LocalNotificationError("notification store is read-only");
    sent.push_back(notification);
    return static_cast<int>(sent.size());
  }
  std::vector<std::string> calls;
  std::vector<LocalNotification> sent;
  bool fail_channels = false;
  bool fail_send = false;
};

TEST_F(NotificationMgrTest, QuitAtTenSchedulesOneDailyReminderThisEvening) {
  // 10:00 lies before the earliest drawn hour, 18:00, so whichever hour is drawn, the reminder
  // falls on the same day.
  Clock::time_point now = LocalToday(10, 0);
  RecordingService service;
  NotificationMgr mgr(service, now);

  // The order counts: the old channel goes first, the new one is registered, and only then is the
  // notification sent to it.
  EXPECT_EQ(service.calls,
            (std::vector<std::string>{"delete daily_notify", "register daily_notify 4 '' ''", "send daily_notify"}));
  ASSERT_EQ(service.sent.size(), 1u);
  const LocalNotification& n = service.sent[0];
  EXPECT_EQ(n.title, "Plumora");
  EXPECT_TRUE(kTexts.count(n.text)) << n.text;
  EXPECT_EQ(n.number, 11);
  EXPECT_EQ(n.small_icon, "icon_0");
  EXPECT_EQ(n.large_icon, "icon_1");
  EXPECT_EQ(n.repeat_interval, std::chrono::hours(24));
  EXPECT_FALSE(n.should_auto_cancel);
  EXPECT_TRUE(n.group.empty());
  std::tm fire = Local(n.fire_time), today = Local(now);
  EXPECT_GE(fire.tm_hour, 18);
  EXPECT_LE(fire.tm_hour, 21);
  EXPECT_EQ(fire.tm_min, 0);
  EXPECT_EQ(fire.tm_sec, 0);
  EXPECT_EQ(fire.tm_yday, today.tm_yday);
  EXPECT_GT(n.fire_time, now);

  ASSERT_EQ(mgr.listnotifies.size(), 1u);
  // The manager's own record must agree with what the service received, above all the drawn time
  // and text.
  const auto& c = mgr.listnotifies.at(NotificationMgr::ID_NOTIFICATION_DAILY);
  EXPECT_EQ(c.id, "daily_notify");
  EXPECT_FALSE(c.subtitle.has_value());
  EXPECT_TRUE(c.isRepeat);
  EXPECT_EQ(c.time_minutes, 0);
  EXPECT_EQ(c.time_seconds, 0);
  EXPECT_EQ(c.timePushAndroid, n.fire_time);
  EXPECT_EQ(c.content, n.text);
  // Six entries that form a set of six distinct texts, so no text is listed twice and given a
  // double chance.
  EXPECT_EQ(mgr.Content.size(), 6u);
  EXPECT_EQ(std::set<std::string>(mgr.Content.begin(), mgr.Content.end()), kTexts);
}

TEST_F(NotificationMgrTest, HoursAndTextsAreDrawnUniformly) {
  std::map<int, int> hours;
  std::map<std::string, int> texts;
  // With 1200 runs each of the 4 hours is expected 300 times and each of the 6 texts 200 times.
  // The limits of 60 and 50 are about four standard deviations (15 and 13), so a uniform draw
  // rarely misses them.
  const int runs = 1200;
  for (int i = 0; i < runs; ++i) {
    RecordingService service;
    NotificationMgr mgr(service, LocalToday(10, 0));
    ++hours[Local(service.sent[0].fire_time).tm_hour];
    ++texts[service.sent[0].text];
  }
  // Checking the size first rules out hours outside 18 to 21, which the loop below would not look
  // at.
  ASSERT_EQ(hours.size(), 4u);
  for (int h = 18; h <= 21; ++h) EXPECT_NEAR(hours[h], runs / 4, 60) << h << ":00";
  ASSERT_EQ(texts.size(), 6u);
  for (const auto& [text, count] : texts) {
    EXPECT_TRUE(kTexts.count(text)) << text;
    EXPECT_NEAR(count, runs / 6, 50) << text;
  }
}

TEST_F(NotificationMgrTest, FirstReminderIsTheNextDrawnHourTodayOrTomorrow) {
  // Before, between and after the drawn hours: the first showing is always ahead, within a day.
  for (auto [h, m] : {std::pair{10, 0}, std::pair{19, 30}, std::pair{22, 30}}) {
    Clock::time_point now = LocalToday(h, m);
    std::set<int> days;
    for (int i = 0; i < 40; ++i) {
      RecordingService service;
      NotificationMgr mgr(service, now);
      const Clock::time_point fire = service.sent.at(0).fire_time;
      EXPECT_GT(fire, now) << h << ":" << m;
      // The longest wait comes from just missing an hour: at 19:30 a drawn 19:00 moves to
      // tomorrow, 23.5 hours ahead.
      EXPECT_LE(fire - now, std::chrono::hours(24)) << h << ":" << m;
      std::tm tm = Local(fire);
      EXPECT_GE(tm.tm_hour, 18);
      EXPECT_LE(tm.tm_hour, 21);
      EXPECT_EQ(tm.tm_min, 0);
      EXPECT_EQ(mgr.listnotifies.at("daily_notify").timePushAndroid, fire);
      days.insert(tm.tm_yday);
    }
    // At 10:00 all drawn hours are still ahead today, and at 22:30 all have passed. At 19:30, 18
    // and 19 go to tomorrow while 20 and 21 stay today, so two days appear; 40 draws make it all
    // but certain that both sides are hit.
    EXPECT_EQ(days.size(), h == 19 ? 2u : 1u) << "quit at " << h << ":" << m;
  }
}

TEST_F(NotificationMgrTest, AStoreThatCannotBeWrittenIsReportedWithItsFileAndReason) {
  // The folder does not exist, so the store cannot create its file there.
  const std::string file = engine::DataDir::Path() + "/missing-folder/notifications.json";
  DesktopLocalNotifications store(file);
  try {
    NotificationMgr mgr(store, LocalToday(10, 0));
    ADD_FAILURE() << "no error";
  } catch (const LocalNotificationError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(file), std::string::npos) << what;
    EXPECT_NE(what.find("No such file or directory"), std::string::npos) << what;
    // Channel errors are swallowed by the constructor, so the failure surfaces at the send. It
    // must still name the file problem and not merely complain that the channel is unknown.
    EXPECT_EQ(what.find("not registered"), std::string::npos) << what;
  }
}

TEST_F(NotificationMgrTest, ChannelErrorsAreIgnoredButASendErrorIsNot) {
  RecordingService service;
  // Makes both the delete and the register call throw; the send must still follow as the last
  // call.
  service.fail_channels = true;
  NotificationMgr mgr(service, LocalToday(10, 0));
  EXPECT_EQ(service.sent.size(), 1u);
  EXPECT_EQ(service.calls.back(), "send daily_notify");

  RecordingService broken;
  broken.fail_send = true;
  EXPECT_THROW(NotificationMgr(broken, LocalToday(10, 0)), LocalNotificationError);
}

// The three managers use the default store and the real clock. The store opened after them sees
// what they left behind, and the reminders must have replaced one another instead of adding up to
// three.
TEST_F(NotificationMgrTest, EachQuitLeavesExactlyOneReminderInTheDesktopStore) {
  NotificationMgr first;
  NotificationMgr second;
  NotificationMgr third;
  DesktopLocalNotifications store;
  auto scheduled = store.Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].channel, "daily_notify");
  EXPECT_EQ(scheduled[0].notification.title, "Plumora");
  EXPECT_EQ(scheduled[0].notification.repeat_interval, std::chrono::hours(24));
  EXPECT_GT(scheduled[0].notification.fire_time, Clock::now());
  ASSERT_EQ(store.Channels().size(), 1u);
  EXPECT_EQ(store.Channels()[0].importance, 4);
}

}  // namespace
