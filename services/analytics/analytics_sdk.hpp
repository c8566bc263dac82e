// The desktop stand-in of the mobile analytics and crash-reporting SDK:
// an asynchronous dependency check, a default app whose bring-up starts crash
// reporting (platform/device/crash_capture, reports in crashes/ of the data
// folder, earlier reports logged first), and predefined events written as
// JSON lines to analytics/sdk.jsonl.
//
// Threads: CheckAndFixDependenciesAsync is called on the main thread and
// runs its continuation on a worker thread; DefaultInstance may be called
// from that worker. LogEvent is main-thread only.
#pragma once

#include "services/analytics/analytics_event_log.hpp"

#include <chrono>
#include <functional>
#include <string>

namespace analytics_sdk {

/// Result of the dependency check.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

/// The status's name, e.g. "UnavailableOther".
const char* DependencyStatusName(DependencyStatus status);

/// The SDK's default app: brought up once per process.
struct App {
  std::string name = "[DEFAULT]";
  std::string crash_folder;  // where crash reports go
  bool crash_reporting = false;
};

/// Starts the dependency check; `continuation` runs on a worker thread with the status.
/// Also prepares the calling thread for crash capture (an alternate signal stack).
void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
/// The default app, brought up on first use: logs crash reports of earlier runs and installs crash capture.
App* DefaultInstance();
/// Logs a predefined event. Throws std::invalid_argument for an event or parameter name the SDK
/// refuses (1 to 40 letters, digits or "_", starting with a letter); string values over 100
/// characters are cut to 100.
void LogEvent(const std::string& name, const AnalyticsParams& params = {});
/// The event file.
AnalyticsEventLog& EventLog();

// Test hooks.
/// The status later checks report (default Available).
void SetDependencyStatusForTest(DependencyStatus status);
/// Makes the next LogEvent throw std::runtime_error(`message`).
void FailNextEventForTest(std::string message);
/// Waits until every started check has run its continuation; false on time-out.
bool WaitForChecks(std::chrono::milliseconds timeout = std::chrono::seconds(5));
/// Forgets the default app, removes crash capture and restores the defaults of the hooks.
void ResetForTest();

}  // namespace analytics_sdk
