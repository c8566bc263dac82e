// The headless twin of the notification display: records every reminder it
// is asked to show; a test can make it refuse, as a desktop without a
// notification daemon would.
#pragma once

#include "platform/device/local_notifications.hpp"
#include "platform/device/notification_display.hpp"

#include <string>
#include <vector>

namespace engine::device {

class NotificationDisplayHeadless final : public NotificationDisplay {
 public:
  const char* Name() const override { return "headless"; }
  /// Records the reminder; fails with the refusal text when one is set.
  bool Show(const ScheduledNotification& notification, const NotificationChannel* channel,
            std::string* error) override;

  /// False with the unreachable text when one is set.
  bool Reachable(std::string* error) override;

  /// Makes the service unreachable with `error`, as without a session bus (empty: reachable again).
  void SetUnreachable(std::string error) { unreachable_ = std::move(error); }
  /// Makes every later Show fail with `error` (empty: succeed again).
  void SetRefusal(std::string error) { refusal_ = std::move(error); }
  /// Every reminder asked for, shown or refused, oldest first.
  const std::vector<ScheduledNotification>& requests() const { return requests_; }

 private:
  std::vector<ScheduledNotification> requests_;
  std::string refusal_;
  std::string unreachable_;
};

}  // namespace engine::device
