// Headless notification display: records requests, optionally refuses them.
#include "platform/device/notification_display_headless.hpp"

namespace engine::device {

bool NotificationDisplayHeadless::Show(const ScheduledNotification& notification, const NotificationChannel*,
                                       std::string* error) {
  // Recorded before the refusal check, so a refused reminder is in the list too.
  requests_.push_back(notification);
  if (refusal_.empty()) return true;
  if (error) *error = refusal_;
  return false;
}

// Independent of the refusal: Show does not look at this text, so both must be set to imitate a
// desktop without any service.
bool NotificationDisplayHeadless::Reachable(std::string* error) {
  if (unreachable_.empty()) return true;
  if (error) *error = unreachable_;
  return false;
}

}  // namespace engine::device
