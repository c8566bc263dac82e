// Fatal-signal handlers that write a crash report.
//
// Inside the handler only async-signal-safe calls are made: clock_gettime,
// getpid, open, write, close, sigaction, raise, nanosleep, plus backtrace and
// backtrace_symbols_fd. The latter two are not on the POSIX list: the first
// backtrace() call loads libgcc's unwinder (dlopen, malloc). Install calls
// backtrace() once so that in the handler it only walks the stack;
// backtrace_symbols_fd writes straight to the descriptor without malloc.
// Text (the time, numbers, the file name) is formatted by the small integer
// routines below into static buffers; no stdio, no std::string, no locale.
//
// The report file is "crash-YYYYMMDDTHHMMSSZ-<pid>.txt" in the folder given
// to Install (its path prefix is prepared at install time). After writing,
// the default disposition is restored and the signal raised again, so the
// process ends (and dumps core) exactly as it would have without us.
#include "platform/device/crash_capture.hpp"

#include "platform/log/log.hpp"
#include "platform/prefs/data_dir.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <fstream>
#include <vector>

namespace engine::device {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr size_t kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
constexpr size_t kAltStackSize = 64 * 1024;

struct sigaction g_previous[kSignalCount];
std::atomic<bool> g_installed{false};
std::atomic<int> g_handling{0};  // 0 idle, 1 writing, 2 written
char g_folder[PATH_MAX] = {0};
char g_path[PATH_MAX + 64] = {0};
thread_local bool t_alt_stack_ready = false;

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
  }
  return "signal";
}

// --- async-signal-safe text --------------------------------------------------

/// Appends text to a fixed buffer, always leaving it terminated.
struct SafeText {
  char* buf;
  size_t cap;
  size_t len = 0;
  SafeText(char* b, size_t c) : buf(b), cap(c) { buf[0] = 0; }
  void Add(const char* s) {
    while (*s && len + 1 < cap) buf[len++] = *s++;
    buf[len] = 0;
  }
  void AddChar(char c) {
    if (len + 1 < cap) buf[len++] = c;
    buf[len] = 0;
  }
  /// Decimal, at least `width` digits (zero padded).
  void AddInt(int64_t v, int width = 1) {
    char tmp[24];
    int n = 0;
    bool neg = v < 0;
    uint64_t u = neg ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    do {
      tmp[n++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u && n < 23);
    while (n < width && n < 23) tmp[n++] = '0';
    if (neg) AddChar('-');
    while (n) AddChar(tmp[--n]);
  }
  void AddHex(uintptr_t v) {
    Add("0x");
    char tmp[2 * sizeof(uintptr_t)];
    int n = 0;
    do {
      tmp[n++] = "0123456789abcdef"[v & 15];
      v >>= 4;
    } while (v && n < static_cast<int>(sizeof tmp));
    while (n) AddChar(tmp[--n]);
  }
};

struct CivilTime {
  int64_t year;
  int month, day, hour, minute, second;
};

/// UTC calendar time of a Unix time (days-from-civil inverse; integers only).
CivilTime ToCivil(int64_t t) {
  int64_t days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
  int64_t secs = t - days * 86400;
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t doe = days - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  CivilTime c;
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  c.year = yoe + era * 400 + (c.month <= 2);
  c.hour = static_cast<int>(secs / 3600);
  c.minute = static_cast<int>(secs / 60 % 60);
  c.second = static_cast<int>(secs % 60);
  return c;
}

void WriteAll(int fd, const char* s, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, s, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    s += w;
    n -= static_cast<size_t>(w);
  }
}

void WriteText(int fd, const SafeText& t) { WriteAll(fd, t.buf, t.len); }

void WriteReport(int sig, const siginfo_t* info) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  CivilTime c = ToCivil(now.tv_sec);
  int pid = static_cast<int>(getpid());

  SafeText path(g_path, sizeof g_path);
  path.Add(g_folder);
  path.Add("/crash-");
  path.AddInt(c.year, 4);
  path.AddInt(c.month, 2);
  path.AddInt(c.day, 2);
  path.AddChar('T');
  path.AddInt(c.hour, 2);
  path.AddInt(c.minute, 2);
  path.AddInt(c.second, 2);
  path.Add("Z-");
  path.AddInt(pid);
  path.Add(".txt");
  int fd = open(g_path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);

  static char line_buf[512];
  SafeText line(line_buf, sizeof line_buf);
  line.Add("Plumora crash report\nsignal: ");
  line.AddInt(sig);
  line.AddChar(' ');
  line.Add(SignalName(sig));
  line.Add("\ncode: ");
  line.AddInt(info ? info->si_code : 0);
  line.Add("\naddress: ");
  line.AddHex(info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0);
  line.Add("\ntime: ");
  line.AddInt(c.year, 4);
  line.AddChar('-');
  line.AddInt(c.month, 2);
  line.AddChar('-');
  line.AddInt(c.day, 2);
  line.AddChar('T');
  line.AddInt(c.hour, 2);
  line.AddChar(':');
  line.AddInt(c.minute, 2);
  line.AddChar(':');
  line.AddInt(c.second, 2);
  line.Add("Z\npid: ");
  line.AddInt(pid);
  line.Add("\nbacktrace:\n");

  static void* frames[64];
  int depth = backtrace(frames, 64);
  if (fd >= 0) {
    WriteText(fd, line);
    backtrace_symbols_fd(frames, depth, fd);
    close(fd);
  }

  SafeText note(line_buf, sizeof line_buf);
  note.Add("Plumora crashed (");
  note.Add(SignalName(sig));
  note.Add(fd >= 0 ? "); report: " : "); the report could not be written to ");
  note.Add(g_path);
  note.AddChar('\n');
  WriteText(STDERR_FILENO, note);
}

void Handler(int sig, siginfo_t* info, void* context) {
  int expected = 0;
  if (g_handling.compare_exchange_strong(expected, 1)) {
    WriteReport(sig, info);
    g_handling.store(2);
  } else {
    // Another thread is writing the report: give it up to two seconds.
    timespec pause{0, 10 * 1000 * 1000};
    for (int i = 0; i < 200 && g_handling.load() == 1; ++i) nanosleep(&pause, nullptr);
  }
  // A handler that was there before ours (one that marks a crash loop) gets the signal next.
  for (size_t i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] != sig || !(g_previous[i].sa_flags & SA_SIGINFO) || !g_previous[i].sa_sigaction) continue;
    struct sigaction prev = g_previous[i];
    sigaction(sig, &prev, nullptr);
    prev.sa_sigaction(sig, info, context);
    return;
  }
  struct sigaction dfl{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  raise(sig);  // delivered when the handler returns (or at once for a re-executed fault)
}

}  // namespace

bool CrashCapture::PrepareThread() {
  if (t_alt_stack_ready) return true;
  // Owned by the thread for the life of the process (a signal may arrive any time).
  void* mem = ::operator new(kAltStackSize, std::nothrow);
  if (!mem) return false;
  stack_t ss{};
  ss.ss_sp = mem;
  ss.ss_size = kAltStackSize;
  ss.ss_flags = 0;
  if (sigaltstack(&ss, nullptr) != 0) {
    ::operator delete(mem);
    return false;
  }
  t_alt_stack_ready = true;
  return true;
}

bool CrashCapture::Install(const std::string& folder) {
  if (folder.size() + 1 > sizeof g_folder) {
    Log::Error("Crash reports: folder path too long: " + folder);
    return false;
  }
  if (!MakeDirectories(folder)) {
    Log::Error("Crash reports: folder " + folder + " cannot be created: " + std::strerror(errno));
    return false;
  }
  std::memcpy(g_folder, folder.c_str(), folder.size() + 1);
  if (g_installed.load()) return true;

  // Loads the unwinder now, outside any signal handler.
  void* warm[4];
  backtrace(warm, 4);

  struct sigaction sa{};
  sa.sa_sigaction = &Handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (size_t i = 0; i < kSignalCount; ++i) {
    if (sigaction(kSignals[i], &sa, &g_previous[i]) != 0) {
      Log::Error(std::string("Crash reports: handler for ") + SignalName(kSignals[i]) +
                 " cannot be installed: " + std::strerror(errno));
      for (size_t j = 0; j < i; ++j) sigaction(kSignals[j], &g_previous[j], nullptr);
      return false;
    }
  }
  g_handling.store(0);
  g_installed.store(true);
  return true;
}

void CrashCapture::Uninstall() {
  if (!g_installed.exchange(false)) return;
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
  g_folder[0] = 0;
}

bool CrashCapture::Installed() { return g_installed.load(); }

std::string CrashCapture::Folder() { return g_installed.load() ? std::string(g_folder) : std::string(); }

void CrashCapture::PruneReports(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> reports;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && name.rfind("crash-", 0) == 0) reports.push_back(entry.path());
  }
  if (reports.size() <= kKeptReports) return;
  // Names start with the UTC time, so the oldest sort first.
  std::sort(reports.begin(), reports.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string().substr(6) < b.filename().string().substr(6);
  });
  for (size_t i = 0; i + kKeptReports < reports.size(); ++i) fs::remove(reports[i], ec);
}

int CrashCapture::LogPendingReports(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return 0;
  std::vector<fs::path> pending;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    auto ends_with = [&](const std::string& s) {
      return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    if (entry.is_regular_file(ec) && name.rfind("crash-", 0) == 0 && ends_with(".txt") && !ends_with(".seen.txt"))
      pending.push_back(entry.path());
  }
  std::sort(pending.begin(), pending.end());
  PruneReports(folder);
  for (const auto& path : pending) {
    std::ifstream in(path);
    std::string text, line;
    // The header lines: signal, code, address, time, pid.
    for (int i = 0; i < 6 && std::getline(in, line); ++i) {
      if (i == 0) continue;  // the title line
      if (!text.empty()) text += "; ";
      text += line;
    }
    in.close();
    fs::path seen = path;
    seen.replace_extension(".seen.txt");
    fs::rename(path, seen, ec);
    Log::Warning("The app crashed in an earlier run; report " + path.string() + (ec ? "" : " (kept as " + seen.filename().string() + ")") +
                 ": " + text);
  }
  return static_cast<int>(pending.size());
}

}  // namespace engine::device
