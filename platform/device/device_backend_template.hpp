// Template for a new platform's device services (the Android port starts
// here): every call logs "not available on this platform" once and does
// nothing. Copy the pair, rename the classes and fill the bodies with the
// platform's calls (vibrator service, package manager, activity intents,
// notification channels).
#pragma once

#include "platform/device/device_services.hpp"
#include "platform/device/local_notifications.hpp"

namespace engine::device {

class TemplateDeviceBackend final : public DeviceBackend {
 public:
  const char* Name() const override { return "template"; }
  void Vibrate(const VibrationRecord& request) override;
  bool HasVibrator() const override;
  std::vector<std::string> InstalledPackages() const override;
  bool OpenApplication(const std::string& package) override;
  bool OpenURL(const std::string& url) override;
};

class TemplateLocalNotifications final : public LocalNotificationService {
 public:
  void DeleteNotificationChannel(const std::string& id) override;
  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  int SendNotification(const LocalNotification& notification, const std::string& channel_id) override;
};

}  // namespace engine::device
