// notifications.json as found on disk: list, deliver what is due, schedule a new reminder.
#include "fuzz/fuzz_support.hpp"
#include "platform/device/local_notifications.hpp"
#include "platform/device/notification_display_headless.hpp"

#include <stdexcept>

// Takes the input through the notification store's whole cycle: read the list, deliver, then add a
// channel and a daily repeating reminder between BeginChanges and CommitChanges; a std::exception
// counts as rejected input, not as a failed run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine::device;
  const std::string path = fuzz_support::Folder() + "/notifications.json";
  fuzz_support::WriteInput(path, data, size);
  DesktopLocalNotifications service(path);
  try {
    (void)service.Scheduled();
    NotificationDisplayHeadless display;
    // A fixed time instead of the clock, so what counts as due does not change from run to run.
    service.DeliverDue(NotificationTime(std::chrono::seconds(1800000000)), display);
    service.BeginChanges();
    NotificationChannel channel;
    channel.id = "daily_notify";
    service.RegisterNotificationChannel(channel);
    LocalNotification n;
    // 3600 seconds after the delivery time above.
    n.fire_time = NotificationTime(std::chrono::seconds(1800003600));
    n.repeat_interval = std::chrono::hours(24);
    service.SendNotification(n, "daily_notify");
    service.CommitChanges();
  } catch (const std::exception&) {
  }
  return 0;
}
