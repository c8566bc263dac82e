// Device services: the vibrator and the other-apps bridge (installed
// packages, launching an app, opening a URL). Calls go through a narrow
// DeviceBackend; the default is the headless twin (device_backend_headless),
// which has a vibrator that does nothing audible, no installed packages and
// opens nothing. The desktop backend is set with SetBackend at start-up.
//
// Every request is also recorded here, whatever the backend (the last
// kMaxRecords of each kind), so tests and tools can see what the app asked for.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::device {

/// One vibration request.
struct VibrationRecord {
  enum class Kind { Default, Duration, Pattern, Cancel };
  Kind kind = Kind::Default;
  double time = 0;                // engine time (scaled seconds since start) of the request
  int64_t milliseconds = 0;       // Duration
  std::vector<int64_t> pattern;   // Pattern: off/on durations in ms
  int repeat = -1;                // Pattern: index to repeat from, -1 for none
};

/// One app or URL opening request.
struct OpenRecord {
  enum class Kind { Application, URL };
  Kind kind = Kind::URL;
  double time = 0;
  std::string target;  // package name or URL
  bool opened = false; // what the backend answered
};

/// What a platform provides; the headless twin fits on a page.
class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;
  /// Short name ("headless", "desktop").
  virtual const char* Name() const = 0;
  /// Starts a vibration as described; a Cancel record stops the current one.
  virtual void Vibrate(const VibrationRecord& request) = 0;
  virtual bool HasVibrator() const = 0;
  /// Package names of the installed applications, in the platform's order.
  virtual std::vector<std::string> InstalledPackages() const = 0;
  /// Launches an installed application; false when it cannot.
  virtual bool OpenApplication(const std::string& package) = 0;
  /// Opens a URL with the platform's handler; false when it cannot.
  virtual bool OpenURL(const std::string& url) = 0;
};

inline constexpr size_t kMaxRecords = 1024;

/// The device's default short vibration.
void Vibrate();
/// Vibrates for `ms` milliseconds.
void Vibrate(int64_t ms);
/// Vibrates with a pattern of off/on durations (ms), repeating from index `repeat` (-1: once).
void Vibrate(const std::vector<int64_t>& pattern, int repeat);
/// Stops the current vibration.
void CancelVibration();
bool HasVibrator();
/// Installed package names (empty on desktop).
std::vector<std::string> InstalledPackages();
/// Whether `package` is among the installed packages.
bool IsInstalledApplication(const std::string& package);
/// Launches an installed application; logs a warning when the backend cannot.
void OpenApplication(const std::string& package);
/// Opens a URL (store links, web pages); logs a warning when the backend cannot.
void OpenURL(const std::string& url);

/// Vibration requests since start (or ClearRecorded), oldest first.
const std::vector<VibrationRecord>& RecordedVibrations();
/// App and URL opening requests since start (or ClearRecorded), oldest first.
const std::vector<OpenRecord>& RecordedOpens();
/// Forgets both records.
void ClearRecorded();

/// Replaces the backend; nullptr restores the headless twin.
void SetBackend(std::unique_ptr<DeviceBackend> backend);
/// The live backend.
DeviceBackend& Backend();

}  // namespace engine::device
