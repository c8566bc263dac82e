// The desktop notification display: libnotify (freedesktop notifications
// over the session bus). Icons: a name such as "icon_0" is looked up as
// icons/<name>.png in the data folder; without that file the small icon
// falls back to the theme icon "dialog-information" and no large image is set.
#pragma once

#include "platform/device/notification_display.hpp"

namespace engine::device {

class NotificationDisplayLibnotify final : public NotificationDisplay {
 public:
  NotificationDisplayLibnotify() = default;
  /// Leaves libnotify initialised: other displays in the process may still use it.
  ~NotificationDisplayLibnotify() override = default;
  const char* Name() const override { return "libnotify"; }
  /// Shows the reminder; fails with libnotify's error when no notification service answers.
  bool Show(const ScheduledNotification& notification, const NotificationChannel* channel,
            std::string* error) override;
  /// Asks the notification service for its name: false when no session bus or no service answers.
  bool Reachable(std::string* error) override;
};

}  // namespace engine::device
