// The headless twin of the device backend: a vibrator that is always there
// and silent, no installed packages (so no application opens), URLs taken
// as opened. Its counter lets tests check what reached it.
#pragma once

#include "platform/device/device_services.hpp"

namespace engine::device {

class DeviceBackendHeadless final : public DeviceBackend {
 public:
  const char* Name() const override { return "headless"; }
  void Vibrate(const VibrationRecord& request) override { ++vibrations_; }
  bool HasVibrator() const override { return true; }
  std::vector<std::string> InstalledPackages() const override { return packages_; }
  bool OpenApplication(const std::string& package) override { return false; }
  /// URLs count as opened (the request is recorded by the device layer).
  bool OpenURL(const std::string& url) override { return true; }

  /// Test hook: the packages reported as installed.
  void SetInstalledPackages(std::vector<std::string> packages) { packages_ = std::move(packages); }
  /// Vibration requests that reached this backend.
  int vibrations() const { return vibrations_; }

 private:
  std::vector<std::string> packages_;
  int vibrations_ = 0;
};

}  // namespace engine::device
