// Local notifications: reminders scheduled by the app and shown later, even
// when the app is not running. LocalNotificationService is the interface the
// app calls (channels, sending); DesktopLocalNotifications keeps the
// scheduled reminders in notifications.json in the data folder, and
// DeliverDue (run by `plumora --deliver-notifications` from a timer) shows
// the reminders that are due and moves each to its next time.
//
// Desktop rules: deleting a channel cancels every reminder scheduled on it;
// sending on a channel that is not registered is an error; a reminder whose
// first time has passed is shown by the next delivery run; a repeating
// reminder overdue by several intervals is shown once and moved to its first
// time in the future (intervals are exact seconds, so across a daylight-saving
// change a daily reminder shifts by an hour, as on Android).
#pragma once

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::device {

class NotificationDisplay;

using NotificationClock = std::chrono::system_clock;
using NotificationTime = NotificationClock::time_point;

/// A store or channel failure of the notification service.
class LocalNotificationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// No notification service can be reached (no session bus): nothing was shown or moved.
class NotificationServiceUnreachable : public LocalNotificationError {
 public:
  using LocalNotificationError::LocalNotificationError;
};

/// Importance of a channel, as on Android (4 = high).
inline constexpr int kImportanceNone = 0;
inline constexpr int kImportanceLow = 2;
inline constexpr int kImportanceDefault = 3;
inline constexpr int kImportanceHigh = 4;

/// A notification channel; every option defaults to off.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = kImportanceDefault;
  bool can_bypass_dnd = false;
  bool can_show_badge = false;
  bool enable_lights = false;
  bool enable_vibration = false;
  int lock_screen_visibility = 0;
};

/// One notification as the app describes it; every field defaults to zero or empty.
struct LocalNotification {
  std::string title;
  std::string text;
  NotificationTime fire_time{};                 // first time it is shown (second precision)
  std::chrono::seconds repeat_interval{0};      // 0: shown once
  int number = 0;                               // badge count
  std::string small_icon;
  std::string large_icon;
  bool should_auto_cancel = false;
  bool show_timestamp = false;
  std::string group;
  std::string intent_data;
};

/// A reminder held by the service.
struct ScheduledNotification {
  int id = 0;
  std::string channel;
  LocalNotification notification;  // fire_time is the next time it is due
  NotificationTime first_fire_time{};
};

/// What the app calls; the desktop implementation is DesktopLocalNotifications.
class LocalNotificationService {
 public:
  virtual ~LocalNotificationService() = default;
  /// Deletes channel `id` (nothing when absent); throws LocalNotificationError on a store failure.
  virtual void DeleteNotificationChannel(const std::string& id) = 0;
  /// Registers (or replaces) a channel; throws LocalNotificationError on a bad id or a store failure.
  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  /// Schedules `notification` on `channel_id` and returns its id; throws LocalNotificationError
  /// when the channel is not registered or the store fails.
  virtual int SendNotification(const LocalNotification& notification, const std::string& channel_id) = 0;
  /// Starts collecting changes: until CommitChanges the calls above change one copy of the state, which
  /// CommitChanges stores in a single atomic write (a kill at any instant leaves the old state or the new).
  virtual void BeginChanges() {}
  /// Stores what was changed since BeginChanges; throws LocalNotificationError on a store failure.
  virtual void CommitChanges() {}
  /// Forgets what was changed since BeginChanges; the store keeps its state.
  virtual void DropChanges() {}
};

/// The desktop service: channels and reminders in a JSON file, rewritten atomically on every change
/// and locked against a delivery run in another process.
class DesktopLocalNotifications final : public LocalNotificationService {
 public:
  /// Keeps its state in `path`; empty means notifications.json in the data folder (resolved per call).
  explicit DesktopLocalNotifications(std::string path = {});

  void DeleteNotificationChannel(const std::string& id) override;
  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  int SendNotification(const LocalNotification& notification, const std::string& channel_id) override;
  /// Takes the file's lock and a copy of its state until CommitChanges (or destruction, which drops them).
  void BeginChanges() override;
  void CommitChanges() override;
  void DropChanges() override;
  ~DesktopLocalNotifications() override;

  /// Registered channels, in registration order.
  std::vector<NotificationChannel> Channels() const;
  /// Scheduled reminders, oldest first.
  std::vector<ScheduledNotification> Scheduled() const;
  /// Shows every reminder due at `now` on `display` and moves it to its next time (a reminder
  /// that does not repeat is removed). A reminder that cannot be shown is logged and still moved.
  /// Returns the number shown; throws LocalNotificationError when the store cannot be written, and
  /// NotificationServiceUnreachable, leaving every reminder due, when something is due but `display`
  /// has no service to show it.
  int DeliverDue(NotificationTime now, NotificationDisplay& display);
  /// The file in use.
  std::string path() const;

 private:
  struct Pending;
  std::string path_;
  std::unique_ptr<Pending> pending_;
};

/// The service the app uses (by default a DesktopLocalNotifications on the data folder).
LocalNotificationService& LocalNotifications();
/// Replaces the service; nullptr restores the default.
void SetLocalNotificationService(std::unique_ptr<LocalNotificationService> service);

/// Entry point of `plumora --deliver-notifications`: shows every due reminder through the
/// desktop notification service and moves it on. Returns the process exit code (0 when the
/// store was read and written; 1 otherwise, and when reminders are due but no notification
/// service can be reached, in which case they stay due).
int DeliverNotificationsNow();

}  // namespace engine::device
