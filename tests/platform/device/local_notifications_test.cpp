/*
 * Drives the desktop reminder store through its life: channels are registered, reminders sent on
 * them, and DeliverDue hands the due ones to a display and moves repeating ones on. The state
 * lives in a JSON file, so tests check it by opening a second service on the same path or by
 * reading the text. Apart from one test on the real clock, times are fixed points around kT0, and
 * a headless display records the requests or plays a refusing or absent service. A channel has to
 * be registered before a reminder can be sent on it.
 */
#include "platform/device/local_notifications.hpp"

#include "platform/device/notification_display_headless.hpp"
#include "platform/prefs/data_dir.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::device::DesktopLocalNotifications;
using engine::device::LocalNotification;
using engine::device::LocalNotificationError;
using engine::device::NotificationChannel;
using engine::device::NotificationDisplayHeadless;
using engine::device::NotificationTime;

const NotificationTime kT0 = NotificationTime(std::chrono::seconds(1714586400));  // 2024-05-01 18:00 UTC

class LocalNotificationsTest : public testing_support::EngineTest {
 protected:
  // The base set-up comes first, since registering a channel already writes to the file in the
  // data folder.
  void SetUp() override {
    EngineTest::SetUp();
    NotificationChannel channel;
    channel.id = "daily_notify";
    channel.importance = engine::device::kImportanceHigh;
    service_.RegisterNotificationChannel(channel);
  }
  LocalNotification Daily(NotificationTime at, std::chrono::seconds every = 24h) {
    LocalNotification n;
    n.title = "Plumora";
    n.text = "Time to relax with Plumora!!!";
    n.fire_time = at;
    n.repeat_interval = every;
    n.number = 11;
    n.small_icon = "icon_0";
    n.large_icon = "icon_1";
    return n;
  }
  DesktopLocalNotifications service_;  // on notifications.json in the test's data folder
  NotificationDisplayHeadless display_;
};

TEST_F(LocalNotificationsTest, SentRemindersPersistInTheDataFolder) {
  int id = service_.SendNotification(Daily(kT0 + 500ms), "daily_notify");
  EXPECT_EQ(service_.path(), engine::DataDir::File("notifications.json"));

  // A second service on the same path can know the reminder only from the file, so this proves
  // that it was written.
  DesktopLocalNotifications reopened(service_.path());
  auto scheduled = reopened.Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  const auto& s = scheduled[0];
  EXPECT_EQ(s.id, id);
  EXPECT_EQ(s.channel, "daily_notify");
  EXPECT_EQ(s.notification.title, "Plumora");
  EXPECT_EQ(s.notification.text, "Time to relax with Plumora!!!");
  EXPECT_EQ(s.notification.fire_time, kT0);  // whole seconds
  EXPECT_EQ(s.first_fire_time, kT0);
  EXPECT_EQ(s.notification.repeat_interval, 24h);
  EXPECT_EQ(s.notification.number, 11);
  EXPECT_EQ(s.notification.small_icon, "icon_0");
  EXPECT_EQ(s.notification.large_icon, "icon_1");
  ASSERT_EQ(reopened.Channels().size(), 1u);
  EXPECT_EQ(reopened.Channels()[0].importance, 4);

  std::string text;
  ASSERT_TRUE(engine::ReadFile(service_.path(), &text));
  auto j = nlohmann::json::parse(text);
  // Times are stored as seconds since the epoch and intervals in seconds, 24 h being 86400.
  EXPECT_EQ(j["notifications"][0]["fire_time"], 1714586400);
  EXPECT_EQ(j["notifications"][0]["repeat_interval"], 86400);
  EXPECT_TRUE(j["notifications"][0]["fire_time_local"].is_string());
  // Ids keep growing across reopenings.
  EXPECT_GT(reopened.SendNotification(Daily(kT0), "daily_notify"), id);
}

TEST_F(LocalNotificationsTest, ChannelErrorsAndDeletionCancelling) {
  EXPECT_THROW(service_.SendNotification(Daily(kT0), "spinner_notify"), LocalNotificationError);
  EXPECT_THROW(service_.RegisterNotificationChannel(NotificationChannel{}), LocalNotificationError);

  NotificationChannel other;
  other.id = "other";
  service_.RegisterNotificationChannel(other);
  service_.SendNotification(Daily(kT0), "daily_notify");
  service_.SendNotification(Daily(kT0 + 1h), "daily_notify");
  service_.SendNotification(Daily(kT0), "other");

  // Deleting a channel also removes its two reminders and leaves the one on the other channel.
  service_.DeleteNotificationChannel("daily_notify");
  auto left = service_.Scheduled();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].channel, "other");
  ASSERT_EQ(service_.Channels().size(), 1u);
  EXPECT_THROW(service_.SendNotification(Daily(kT0), "daily_notify"), LocalNotificationError);
  service_.DeleteNotificationChannel("never-registered");  // nothing happens
  EXPECT_EQ(service_.Scheduled().size(), 1u);
}

TEST_F(LocalNotificationsTest, DeliveryShowsDueRemindersOnceAndMovesThemOn) {
  // The next time is the first one plus enough whole intervals to pass now. At 84 h late, 3.5
  // intervals have gone by, so the fourth, 96 h, is next; at exactly 48 h the second is due now
  // and the third, 72 h, is next. Missed repeats are not made up: one display covers them.
  struct Case {
    const char* name;
    std::chrono::seconds late;   // now - first fire time
    std::chrono::seconds every;  // repeat interval
    bool shown;
    bool kept;
    std::chrono::seconds next;  // next fire time - first fire time
  } cases[] = {
      {"not yet due", -1s, 24h, false, true, 0s},
      {"due at its second", 0s, 24h, true, true, 24h},
      {"one hour late", 1h, 24h, true, true, 24h},
      {"three and a half days late", 84h, 24h, true, true, 96h},
      {"exactly two intervals late", 48h, 24h, true, true, 72h},
      {"once only", 10s, 0s, true, false, 0s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Deleting the channel clears what the previous case left scheduled.
    service_.DeleteNotificationChannel("daily_notify");
    service_.RegisterNotificationChannel(NotificationChannel{"daily_notify"});
    NotificationDisplayHeadless display;
    service_.SendNotification(Daily(kT0, c.every), "daily_notify");

    EXPECT_EQ(service_.DeliverDue(kT0 + c.late, display), c.shown ? 1 : 0);
    ASSERT_EQ(display.requests().size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(display.requests()[0].notification.text, "Time to relax with Plumora!!!");
    }
    auto left = service_.Scheduled();
    ASSERT_EQ(left.size(), c.kept ? 1u : 0u);
    if (c.kept) {
      EXPECT_EQ(left[0].notification.fire_time, kT0 + c.next);
      EXPECT_EQ(left[0].first_fire_time, kT0);
      // A second run at the same moment shows nothing more.
      EXPECT_EQ(service_.DeliverDue(kT0 + c.late, display), 0);
    }
  }
}

TEST_F(LocalNotificationsTest, RefusedDisplayIsLoggedAndTheReminderStillMovesOn) {
  service_.SendNotification(Daily(kT0), "daily_notify");
  display_.SetRefusal("The name org.freedesktop.Notifications was not provided by any .service files");
  EXPECT_EQ(service_.DeliverDue(kT0 + 2h, display_), 0);
  // The request did reach the display, unlike with an unreachable service, but a refused one does
  // not count as shown.
  EXPECT_EQ(display_.requests().size(), 1u);
  EXPECT_EQ(log_->Count("could not be shown through headless: The name org.freedesktop.Notifications",
                        engine::LogLevel::Warning),
            1);
  // A refusal uses up this occurrence, so the reminder is not tried again until the next day.
  EXPECT_EQ(service_.Scheduled()[0].notification.fire_time, kT0 + 24h);
}

TEST_F(LocalNotificationsTest, NoServiceAtAllLeavesDueRemindersDue) {
  service_.SendNotification(Daily(kT0), "daily_notify");
  display_.SetUnreachable("no session bus");
  EXPECT_EQ(service_.DeliverDue(kT0 - 1h, display_), 0);  // nothing due: nothing to reach
  // An unreachable service throws and leaves the fire time alone, so the same reminder can still
  // be shown by a later run.
  EXPECT_THROW(service_.DeliverDue(kT0 + 2h, display_), engine::device::NotificationServiceUnreachable);
  EXPECT_TRUE(display_.requests().empty());
  EXPECT_EQ(service_.Scheduled().at(0).notification.fire_time, kT0);
  display_.SetUnreachable("");
  EXPECT_EQ(service_.DeliverDue(kT0 + 2h, display_), 1);
}

TEST_F(LocalNotificationsTest, UnreadableFileIsKeptAsideAndUnwritableStoreThrows) {
  { std::ofstream(service_.path()) << "{ not json"; }
  EXPECT_TRUE(service_.Scheduled().empty());
  EXPECT_EQ(log_->Count("is unreadable", engine::LogLevel::Warning), 1);
  int backups = 0;
  for (const auto& e : fs::directory_iterator(engine::DataDir::Path()))
    backups += e.path().filename().string().find("notifications.corrupt-") == 0;
  EXPECT_EQ(backups, 1);
  service_.RegisterNotificationChannel(NotificationChannel{"daily_notify"});
  // The damaged file gives way to an empty store, so ids begin at 1 again and the channel had to
  // be registered afresh.
  EXPECT_EQ(service_.SendNotification(Daily(kT0), "daily_notify"), 1);

  // The parent folder does not exist, so the write fails and the error reaches the caller.
  DesktopLocalNotifications nowhere(engine::DataDir::Path() + "/missing-folder/notifications.json");
  EXPECT_THROW(nowhere.RegisterNotificationChannel(NotificationChannel{"daily_notify"}), LocalNotificationError);
}

TEST_F(LocalNotificationsTest, DeliverNotificationsNowWithNothingDueSucceeds) {
  // The real clock is needed here, because DeliverNotificationsNow takes no time from the caller.
  service_.SendNotification(Daily(engine::device::NotificationClock::now() + 1h), "daily_notify");
  EXPECT_EQ(engine::device::DeliverNotificationsNow(), 0);
  EXPECT_EQ(log_->Count("Reminders: 0 shown, 1 scheduled"), 1);
}

TEST_F(LocalNotificationsTest, ChangesCollectedTogetherReachTheFileInOneWrite) {
  service_.SendNotification(Daily(kT0), "daily_notify");
  std::string before, during, after;
  ASSERT_TRUE(engine::ReadFile(service_.path(), &before));
  struct stat st {};
  ASSERT_EQ(stat(service_.path().c_str(), &st), 0);
  // The inode tells a replaced file from an untouched one even when the text is equal.
  const ino_t inode = st.st_ino;

  // From here until CommitChanges the changes stay in memory. Deleting and sending again as
  // separate writes would leave a moment with no reminder on disk.
  service_.BeginChanges();
  service_.DeleteNotificationChannel("daily_notify");
  EXPECT_TRUE(service_.Scheduled().empty());  // the batch sees its own changes
  NotificationChannel channel;
  channel.id = "daily_notify";
  service_.RegisterNotificationChannel(channel);
  service_.SendNotification(Daily(kT0 + 24h), "daily_notify");
  ASSERT_TRUE(engine::ReadFile(service_.path(), &during));
  EXPECT_EQ(during, before);  // a kill now leaves the old reminder
  ASSERT_EQ(stat(service_.path().c_str(), &st), 0);
  EXPECT_EQ(st.st_ino, inode);

  service_.CommitChanges();
  DesktopLocalNotifications reopened(service_.path());
  ASSERT_EQ(reopened.Scheduled().size(), 1u);
  EXPECT_EQ(reopened.Scheduled()[0].notification.fire_time, kT0 + 24h);

  // Dropped changes leave the file as it was.
  ASSERT_TRUE(engine::ReadFile(service_.path(), &after));
  service_.BeginChanges();
  service_.DeleteNotificationChannel("daily_notify");
  service_.DropChanges();
  std::string kept;
  ASSERT_TRUE(engine::ReadFile(service_.path(), &kept));
  EXPECT_EQ(kept, after);
}

TEST_F(LocalNotificationsTest, NumbersOutOfRangeMakeTheFileUnreadableNotOverflow) {
  const std::string ok = R"("channel":"daily_notify","fire_time":1714586400)";
  const char* channels = R"("channels":[{"id":"daily_notify"}])";
  // Each text is valid JSON with one number the store refuses: times and an interval far too
  // large, an id of 2147483648, one above the 32-bit maximum, a fractional id, a negative next_id
  // and an importance beyond int.
  const std::string cases[] = {
      R"({"next_id":1,)" + std::string(channels) + R"(,"notifications":[{"id":1,"channel":"daily_notify","fire_time":99999999999}]})",
      R"({"next_id":1,)" + std::string(channels) + R"(,"notifications":[{"id":1,"channel":"daily_notify","fire_time":1e300}]})",
      R"({"next_id":1,)" + std::string(channels) + R"(,"notifications":[{"id":1,)" + ok + R"(,"repeat_interval":9000000000000000}]})",
      R"({"next_id":1,)" + std::string(channels) + R"(,"notifications":[{"id":2147483648,)" + ok + "}]}",
      R"({"next_id":1,)" + std::string(channels) + R"(,"notifications":[{"id":1.5,)" + ok + "}]}",
      R"({"next_id":-4,)" + std::string(channels) + R"(,"notifications":[]})",
      R"({"next_id":1,"channels":[{"id":"daily_notify","importance":1e40}],"notifications":[]})",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    std::ofstream(service_.path()) << text;
    EXPECT_TRUE(service_.Scheduled().empty());
    // The log is not cleared between cases, so the count may grow and only a lower bound holds.
    EXPECT_GE(log_->Count("is unreadable"), 1);
    NotificationDisplayHeadless display;
    // A thousand hours past kT0 nothing is shown, because the whole file is refused and not just
    // the bad entry.
    EXPECT_EQ(service_.DeliverDue(kT0 + 1000h, display), 0);
  }
}

TEST_F(LocalNotificationsTest, IdsThatRunOutAreNumberedAfresh) {
  // next_id stands one below the 32-bit maximum of 2147483647. The first reminder still takes it;
  // for the second the ids run out, so the two stored reminders are renumbered 1 and 2 and the new
  // one gets 3.
  std::ofstream(service_.path()) << R"({"next_id":2147483646,"channels":[{"id":"daily_notify"}],"notifications":[)"
                                    R"({"id":2147483645,"channel":"daily_notify","fire_time":1714586400}]})";
  int first = service_.SendNotification(Daily(kT0), "daily_notify");
  int second = service_.SendNotification(Daily(kT0), "daily_notify");
  EXPECT_EQ(first, 2147483646);
  EXPECT_EQ(second, 3);  // the two before it became 1 and 2
  auto ids = service_.Scheduled();
  ASSERT_EQ(ids.size(), 3u);
  // Renumbering means an id returned earlier, such as first, no longer names its reminder.
  EXPECT_EQ(ids[0].id, 1);
}

}  // namespace
