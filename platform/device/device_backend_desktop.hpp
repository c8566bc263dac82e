// Desktop device backend: vibration through SDL's haptic rumble where a
// haptic device exists (and always a short nudge of the view, read by the
// render step through LastBuzz), URLs opened with the desktop's opener
// (xdg-open) started directly, without a shell.
#pragma once

#include "platform/device/device_services.hpp"

#include <memory>

namespace engine::device {

class DesktopDeviceBackend final : public DeviceBackend {
 public:
  DesktopDeviceBackend();
  ~DesktopDeviceBackend() override;
  const char* Name() const override { return "desktop"; }
  void Vibrate(const VibrationRecord& request) override;
  bool HasVibrator() const override { return true; }
  std::vector<std::string> InstalledPackages() const override { return {}; }
  bool OpenApplication(const std::string& package) override;
  bool OpenURL(const std::string& url) override;

 private:
  struct Haptic;
  std::unique_ptr<Haptic> haptic_;
};

/// Monotonic seconds of the last vibration request and its length in ms (0 when none yet).
struct Buzz {
  double at = -1;
  int ms = 0;
};
Buzz LastBuzz();

/// Starts `argv` as a child process without a shell; false when it cannot start.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace engine::device
