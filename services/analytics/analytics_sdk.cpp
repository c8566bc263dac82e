// Design notes: the check's worker thread only reads the status chosen on
// the main thread and the crash folder resolved there (the data folder
// lookup is not thread-safe), so both are captured before it starts. The
// default app is guarded by a mutex because the check of CrashlyticsInit and
// the one of AnalyticsMgr may complete at the same time.
#include "services/analytics/analytics_sdk.hpp"

#include "platform/device/crash_capture.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/data_dir.hpp"

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace analytics_sdk {
namespace {

// A single process-wide state, guarded by one mutex, links the dependency check, the default app
// and the event calls. A check takes its status under the lock, then runs the continuation on a
// detached thread, which may call back into DefaultInstance to build the app. Events do not need
// the app: LogEvent validates names, shortens long texts and appends to the event file. The test
// hooks change the same state, and a reset first waits for running checks.
struct SdkState {
  std::mutex mutex;
  std::condition_variable checks_done;
  // Checks started whose continuation has not yet returned; WaitForChecks waits for zero.
  int pending_checks = 0;
  std::unique_ptr<App> app;
  // Empty means not resolved yet; the first check or DefaultInstance fills it, and later calls
  // reuse it.
  std::string crash_folder;
  DependencyStatus test_status = DependencyStatus::Available;
  // Empty means no failure is requested; one LogEvent call consumes the text.
  std::string fail_next;
};

SdkState& State() {
  static SdkState* state = new SdkState;  // never destroyed: a worker may outlive main()
  return *state;
}

// "level_end" passes; "_end", "level-end" and a name of 41 characters do not.
bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  // The cast matters because passing a negative char to the <cctype> functions is undefined
  // behaviour.
  if (!std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  engine::device::CrashCapture::PrepareThread();
  SdkState& s = State();
  DependencyStatus status;
  {
    std::lock_guard lock(s.mutex);
    if (s.crash_folder.empty()) s.crash_folder = engine::DataDir::File("crashes");
    status = s.test_status;
    // Counted before the thread starts, so a WaitForChecks right after this call cannot see zero
    // too early.
    ++s.pending_checks;
  }
  // The thread is detached, so the continuation must not throw: an escaping exception would end
  // the process.
  std::thread([continuation = std::move(continuation), status] {
    // Desktop: nothing to download or fix; the status is known at once.
    if (continuation) continuation(status);
    SdkState& st = State();
    std::lock_guard lock(st.mutex);
    --st.pending_checks;
    st.checks_done.notify_all();
  }).detach();
}

App* DefaultInstance() {
  SdkState& s = State();
  // Held for the whole bring-up, so two checks finishing together install crash capture once and
  // get the same app.
  std::lock_guard lock(s.mutex);
  if (s.app) return s.app.get();
  if (s.crash_folder.empty()) s.crash_folder = engine::DataDir::File("crashes");
  auto app = std::make_unique<App>();
  app->crash_folder = s.crash_folder;
  engine::device::CrashCapture::LogPendingReports(app->crash_folder);
  app->crash_reporting = engine::device::CrashCapture::Install(app->crash_folder);
  // Stored last: if an earlier step throws, app stays null and the next call tries again. The
  // state keeps ownership; callers get a plain pointer that ResetForTest invalidates.
  s.app = std::move(app);
  return s.app.get();
}

AnalyticsEventLog& EventLog() {
  static AnalyticsEventLog log("analytics/sdk.jsonl");
  return log;
}

void LogEvent(const std::string& name, const AnalyticsParams& params) {
  SdkState& s = State();
  std::string fail;
  {
    std::lock_guard lock(s.mutex);
    // Swapping with an empty string reads and clears the request in one step, so only one event
    // fails.
    fail.swap(s.fail_next);
  }
  if (!fail.empty()) throw std::runtime_error(fail);
  if (!ValidName(name)) throw std::invalid_argument("analytics event name \"" + name + "\" is not valid");
  // The caller's parameters are const, so shortening works on a copy. A bad key in any position
  // throws before Append, and nothing is written.
  AnalyticsParams cut = params;
  for (auto& [key, value] : cut) {
    if (!ValidName(key)) throw std::invalid_argument("analytics parameter name \"" + key + "\" is not valid");
    // Numbers give a null pointer here and pass unchanged; a text of size 120 keeps its first 100
    // bytes, one of 100 stays whole.
    if (auto* text = std::get_if<std::string>(&value); text && text->size() > 100) text->resize(100);
  }
  EventLog().Append(name, cut);
}

void SetDependencyStatusForTest(DependencyStatus status) {
  std::lock_guard lock(State().mutex);
  State().test_status = status;
}

void FailNextEventForTest(std::string message) {
  std::lock_guard lock(State().mutex);
  State().fail_next = std::move(message);
}

bool WaitForChecks(std::chrono::milliseconds timeout) {
  SdkState& s = State();
  std::unique_lock lock(s.mutex);
  // Waiting releases the mutex so that workers can lower the count. With no check pending it
  // returns true at once.
  return s.checks_done.wait_for(lock, timeout, [&] { return s.pending_checks == 0; });
}

void ResetForTest() {
  // Must come before the lock below, since both WaitForChecks and the finishing workers need that
  // mutex.
  WaitForChecks();
  SdkState& s = State();
  std::lock_guard lock(s.mutex);
  s.app.reset();
  s.crash_folder.clear();
  s.test_status = DependencyStatus::Available;
  s.fail_next.clear();
  engine::device::CrashCapture::Uninstall();
}

}  // namespace analytics_sdk
