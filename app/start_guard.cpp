// The mark is one byte written by an async-signal-safe handler to a file
// opened when the phase starts; the handler then hands the signal on to the
// handler it replaced (the crash reporter, when installed) or to the default
// action, so the crash is still reported and still ends the process.
#include "app/start_guard.hpp"

#include "platform/device/crash_capture.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/data_dir.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace plumora {
namespace {

constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};
constexpr int kFatalCount = static_cast<int>(sizeof kFatal / sizeof kFatal[0]);

std::atomic<int> g_mark_fd{-1};
struct sigaction g_previous[kFatalCount];

std::atomic<bool> g_in_handler{false};

void OnFatal(int sig, siginfo_t* info, void* context) {
  if (g_in_handler.exchange(true)) {  // handlers chained both ways: end here
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  int fd = g_mark_fd.exchange(-1);
  if (fd >= 0) {
    const char mark = 'c';
    (void)!write(fd, &mark, 1);
    fsync(fd);
  }
  for (int i = 0; i < kFatalCount; ++i) {
    if (kFatal[i] != sig) continue;
    const struct sigaction& prev = g_previous[i];
    sigaction(sig, &prev, nullptr);
    if ((prev.sa_flags & SA_SIGINFO) && prev.sa_sigaction) {
      prev.sa_sigaction(sig, info, context);
      return;
    }
    if (prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN && prev.sa_handler) {
      prev.sa_handler(sig);
      return;
    }
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

StartGuard::StartGuard(std::string folder, std::string phase, std::vector<std::string> files)
    : marker_(folder + "/." + phase + ".crashed"),
      folder_(std::move(folder)),
      phase_(std::move(phase)),
      files_(std::move(files)) {}

StartGuard::~StartGuard() {
  if (entered_) Passed();
}

bool StartGuard::BreakLoop() {
  struct stat st {};
  if (lstat(marker_.c_str(), &st) != 0) return false;
  const bool crashed = S_ISREG(st.st_mode) && st.st_size > 0;
  unlink(marker_.c_str());
  if (!crashed) return false;
  std::string kept;
  for (const std::string& name : files_) {
    std::string path = folder_ + "/" + name;
    if (access(path.c_str(), F_OK) != 0) continue;
    std::string aside = engine::KeepAside(path, "crash-loop");
    if (!aside.empty()) kept += (kept.empty() ? "" : ", ") + aside;
  }
  engine::Log::Warning("The app crashed during its " + phase_ + " last time; " +
                       (kept.empty() ? std::string("no data files were there to set aside")
                                     : "its data files are kept as " + kept + " and this run starts from defaults"));
  return true;
}

void StartGuard::Enter() {
  if (entered_) return;
  int fd = open(marker_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    engine::Log::Warning("Marker " + marker_ + " cannot be made: " + std::strerror(errno));
    return;
  }
  engine::device::CrashCapture::PrepareThread();  // a stack overflow still reaches the handler
  struct sigaction sa {};
  sa.sa_sigaction = &OnFatal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (int i = 0; i < kFatalCount; ++i) sigaction(kFatal[i], &sa, &g_previous[i]);
  g_mark_fd.store(fd);
  entered_ = true;
}

void StartGuard::Passed() {
  if (!entered_) return;
  entered_ = false;
  int fd = g_mark_fd.exchange(-1);
  // Hand each signal back only where ours is still the handler (the crash reporter may sit on top now).
  for (int i = 0; i < kFatalCount; ++i) {
    struct sigaction current {};
    sigaction(kFatal[i], nullptr, &current);
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == &OnFatal) sigaction(kFatal[i], &g_previous[i], nullptr);
  }
  if (fd >= 0) close(fd);
  unlink(marker_.c_str());
}

}  // namespace plumora
