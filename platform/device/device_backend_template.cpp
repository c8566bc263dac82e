/*
 * Stub bodies for a device backend and a notification service: each passes a short feature name to
 * NotAvailable, then returns false, an empty list or 0 where a result is needed. NotAvailable
 * keeps one set of names for the whole process, so methods that pass the same text share a single
 * warning.
 */
#include "platform/device/device_backend_template.hpp"

#include "platform/log/log.hpp"

#include <mutex>
#include <set>
#include <string>

namespace engine::device {
namespace {
void NotAvailable(const char* what) {
  static std::mutex mutex;
  static std::set<std::string> said;
  std::lock_guard lock(mutex);
  // insert().second is true only when the text was not in the set yet, so HasVibrator stays quiet
  // after Vibrate has warned.
  if (said.insert(what).second) Log::Warning(std::string(what) + ": not available on this platform");
}
}  // namespace

void TemplateDeviceBackend::Vibrate(const VibrationRecord&) { NotAvailable("Vibration"); }
bool TemplateDeviceBackend::HasVibrator() const {
  NotAvailable("Vibration");
  return false;
}
std::vector<std::string> TemplateDeviceBackend::InstalledPackages() const {
  NotAvailable("Listing installed applications");
  return {};
}
bool TemplateDeviceBackend::OpenApplication(const std::string&) {
  NotAvailable("Opening other applications");
  return false;
}
bool TemplateDeviceBackend::OpenURL(const std::string&) {
  NotAvailable("Opening links");
  return false;
}

void TemplateLocalNotifications::DeleteNotificationChannel(const std::string&) { NotAvailable("Notification channels"); }
void TemplateLocalNotifications::RegisterNotificationChannel(const NotificationChannel&) {
  NotAvailable("Notification channels");
}
int TemplateLocalNotifications::SendNotification(const LocalNotification&, const std::string&) {
  NotAvailable("Local notifications");
  return 0;
}

}  // namespace engine::device
