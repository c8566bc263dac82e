// Crash capture: handlers for the fatal signals (SIGSEGV, SIGABRT, SIGBUS,
// SIGFPE, SIGILL) that write a short report (signal, time, a backtrace) into
// a folder and then let the signal end the process as it would have. At the
// next start, LogPendingReports logs the reports not yet seen and keeps them.
//
// Limits: the handler runs on an alternate signal stack only on threads that
// called PrepareThread (the app prepares its main thread; a stack overflow on
// another thread is not reported); two threads crashing at once give one
// report. Install may run on any thread; it leaves signal stacks alone.
#pragma once

#include <cstddef>
#include <string>

namespace engine::device {

class CrashCapture {
 public:
  /// Installs the handlers, reporting into `folder` (created). Calling again only changes the folder.
  /// False when the folder or a handler cannot be set up.
  static bool Install(const std::string& folder);
  /// Gives the calling thread an alternate signal stack, so a stack overflow on it is reported.
  /// The stack is kept for the life of the process: call it on long-lived threads only.
  static bool PrepareThread();
  /// Restores the handlers that were in place before Install (tests).
  static void Uninstall();
  /// Whether the handlers are installed.
  static bool Installed();
  /// Folder the handlers report into (empty when not installed).
  static std::string Folder();

  /// Logs a warning naming each report in `folder` not logged before, with its first lines,
  /// and marks it seen by renaming "<name>.txt" to "<name>.seen.txt" (the report stays on disk).
  /// Returns the number of reports logged.
  static int LogPendingReports(const std::string& folder);
  /// Reports kept in the folder; older ones are deleted by PruneReports.
  static constexpr size_t kKeptReports = 10;
  /// Deletes all but the newest kKeptReports reports (seen or not) in `folder`.
  static void PruneReports(const std::string& folder);
};

}  // namespace engine::device
