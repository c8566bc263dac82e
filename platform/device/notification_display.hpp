// Notification display: the narrow backend that puts one reminder on the
// screen. Two backends: the desktop notification service through libnotify
// (notification_display_libnotify.cpp) and the headless twin that records
// what it was asked to show (notification_display_headless.cpp).
#pragma once

#include <memory>
#include <string>

namespace engine::device {

struct NotificationChannel;
struct ScheduledNotification;

class NotificationDisplay {
 public:
  virtual ~NotificationDisplay() = default;
  /// Short name ("libnotify", "headless").
  virtual const char* Name() const = 0;
  /// Shows `notification` now; `channel` may be null. False (and `error` set) when it cannot be shown.
  virtual bool Show(const ScheduledNotification& notification, const NotificationChannel* channel,
                    std::string* error) = 0;
  /// Whether a notification service answers at all (a desktop without a session bus has none);
  /// false with `error` set when not.
  virtual bool Reachable(std::string* error) {
    (void)error;
    return true;
  }
};

/// The desktop display (libnotify), or the headless twin when `headless`.
std::unique_ptr<NotificationDisplay> CreateNotificationDisplay(bool headless);

}  // namespace engine::device
