// Device services: forwarding to the backend and the request records.
#include "platform/device/device_services.hpp"

#include "platform/device/device_backend_headless.hpp"
#include "platform/log/log.hpp"
#include "platform/time/time.hpp"

namespace engine::device {
namespace {

// Built on first use, so the order in which static objects are initialised does not matter. The
// slot never stays null, because SetBackend puts a headless backend in place of nullptr; Backend()
// relies on that when it dereferences.
std::unique_ptr<DeviceBackend>& Slot() {
  static std::unique_ptr<DeviceBackend> backend = std::make_unique<DeviceBackendHeadless>();
  return backend;
}

std::vector<VibrationRecord>& Vibrations() {
  static std::vector<VibrationRecord> records;
  return records;
}

std::vector<OpenRecord>& Opens() {
  static std::vector<OpenRecord> records;
  return records;
}

template <class R>
void Keep(std::vector<R>& list, R record) {
  // Makes room before adding: with 1024 records held, the oldest goes and the list stays at 1024.
  if (list.size() >= kMaxRecords) list.erase(list.begin());
  list.push_back(std::move(record));
}

void Request(VibrationRecord r) {
  r.time = Time::NowPrecise();
  // The backend must see the request before the next line moves it into the list, which would
  // leave r without its pattern.
  Backend().Vibrate(r);
  Keep(Vibrations(), std::move(r));
}

}  // namespace

DeviceBackend& Backend() { return *Slot(); }

void SetBackend(std::unique_ptr<DeviceBackend> backend) {
  // The previous backend is destroyed here, so references obtained earlier from Backend() must not
  // be used afterwards.
  Slot() = backend ? std::move(backend) : std::make_unique<DeviceBackendHeadless>();
}

void Vibrate() { Request({VibrationRecord::Kind::Default}); }

void Vibrate(int64_t ms) {
  VibrationRecord r{VibrationRecord::Kind::Duration};
  r.milliseconds = ms;
  Request(std::move(r));
}

void Vibrate(const std::vector<int64_t>& pattern, int repeat) {
  VibrationRecord r{VibrationRecord::Kind::Pattern};
  r.pattern = pattern;
  r.repeat = repeat;
  Request(std::move(r));
}

void CancelVibration() { Request({VibrationRecord::Kind::Cancel}); }

bool HasVibrator() { return Backend().HasVibrator(); }

std::vector<std::string> InstalledPackages() { return Backend().InstalledPackages(); }

bool IsInstalledApplication(const std::string& package) {
  // Asks the backend for a fresh list on each call and compares whole names, case included.
  for (const std::string& p : InstalledPackages())
    if (p == package) return true;
  return false;
}

void OpenApplication(const std::string& package) {
  bool ok = Backend().OpenApplication(package);
  if (!ok) Log::Warning("Application " + package + " could not be opened on this platform (" + Backend().Name() + ")");
  // Recorded whether or not it opened; ok keeps the backend's answer.
  Keep(Opens(), OpenRecord{OpenRecord::Kind::Application, Time::NowPrecise(), package, ok});
}

void OpenURL(const std::string& url) {
  bool ok = Backend().OpenURL(url);
  if (!ok) Log::Warning("URL " + url + " could not be opened on this platform (" + Backend().Name() + ")");
  Keep(Opens(), OpenRecord{OpenRecord::Kind::URL, Time::NowPrecise(), url, ok});
}

// These are the live lists, not copies: later requests and ClearRecorded change them under the
// caller.
const std::vector<VibrationRecord>& RecordedVibrations() { return Vibrations(); }
const std::vector<OpenRecord>& RecordedOpens() { return Opens(); }

void ClearRecorded() {
  Vibrations().clear();
  Opens().clear();
}

}  // namespace engine::device
