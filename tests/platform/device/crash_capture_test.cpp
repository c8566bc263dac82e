/*
 * Exercises the crash reporter against real fatal signals and against folders filled by hand. Each
 * crash runs in a forked child that installs the handler and dies, and the parent then reads the
 * report file the child left behind. The remaining tests stay in one process and check that a
 * pending report is logged once and renamed, that the earlier signal handlers return on uninstall,
 * and that old reports are pruned. Signal handlers and the report folder are process-wide, so the
 * test that installs them in the parent also uninstalls them.
 */
#include "platform/device/crash_capture.hpp"

#include "platform/log/log.hpp"
#include "platform/prefs/data_dir.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::device::CrashCapture;
using testing_support::TempDir;

std::vector<fs::path> FilesIn(const std::string& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
  return out;
}

std::string Slurp(const fs::path& p) {
  std::string text;
  engine::ReadFile(p.string(), &text);
  return text;
}

// Non-tail recursion the optimiser cannot fold: overflows the stack.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noinline)) int Recurse(int depth) {
  // Volatile makes the compiler keep the kilobyte in each frame, so the stack runs out quickly.
  volatile char pad[1024];
  pad[0] = static_cast<char>(depth);
  return Recurse(depth + 1) + pad[0];
}
#pragma GCC diagnostic pop

struct CrashCase {
  const char* name;
  int signal;
  std::function<void()> crash;
};

class CrashCaptureTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashCaptureTest, FatalSignalWritesAReportAndStillKillsTheProcess) {
  // The fast style forks without running the program again; a rerun would create a TempDir of its
  // own and the parent would find no report.
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must see this folder
  TempDir dir;
  std::string folder = dir.path() + "/crashes";
  const CrashCase& c = GetParam();
  // Passes only if the signal itself ends the child. Exit code 3 tells that the set-up failed and
  // 4 that the crash returned, and neither counts as killed by a signal. The last argument has to
  // match what the child wrote to stderr.
  EXPECT_EXIT(
      {
        rlimit no_core{};
        setrlimit(RLIMIT_CORE, &no_core);  // no core files from the test
        if (!CrashCapture::PrepareThread() || !CrashCapture::Install(folder)) std::_Exit(3);
        c.crash();
        std::_Exit(4);
      },
      ::testing::KilledBySignal(c.signal), "Plumora crashed");

  auto files = FilesIn(folder);
  ASSERT_EQ(files.size(), 1u);
  std::string name = files[0].filename().string();
  EXPECT_EQ(name.rfind("crash-", 0), 0u) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".txt");
  std::string text = Slurp(files[0]);
  EXPECT_NE(text.find("signal: " + std::to_string(c.signal) + " " + c.name + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\ntime: 20"), std::string::npos) << text;
  auto trace = text.find("backtrace:\n");
  ASSERT_NE(trace, std::string::npos) << text;
  EXPECT_NE(text.find("[0x", trace), std::string::npos) << "no frames after the backtrace heading:\n" << text;
  if (std::getenv("PLUMORA_SHOW_CRASH_REPORT")) std::fprintf(stderr, "%s", text.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CrashCaptureTest,
    ::testing::Values(CrashCase{"SIGSEGV", SIGSEGV,
                                [] {
                                  volatile int* p = nullptr;
                                  *p = 1;
                                }},
                      CrashCase{"SIGSEGV", SIGSEGV, [] { Recurse(0); }},
                      CrashCase{"SIGABRT", SIGABRT, [] { std::abort(); }},
                      CrashCase{"SIGBUS", SIGBUS, [] { std::raise(SIGBUS); }},
                      CrashCase{"SIGFPE", SIGFPE, [] { std::raise(SIGFPE); }},
                      CrashCase{"SIGILL", SIGILL, [] { std::raise(SIGILL); }}),
    [](const ::testing::TestParamInfo<CrashCase>& info) {
      // The index keeps the names unique, as two cases are called SIGSEGV: SIGSEGV_0 and
      // SIGSEGV_1.
      return std::string(info.param.name) + "_" + std::to_string(info.index);
    });

TEST(CrashCaptureReportsTest, PendingReportsAreLoggedOnceAndKept) {
  engine::Log::SetEcho(false);
  TempDir dir;
  std::string folder = dir.path() + "/crashes";
  ASSERT_TRUE(engine::MakeDirectories(folder));
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder + "/" + name) << text;
  };
  write("crash-20240501T101500Z-42.txt",
        "Plumora crash report\nsignal: 11 SIGSEGV\ncode: 1\naddress: 0x0\ntime: 2024-05-01T10:15:00Z\npid: 42\n"
        "backtrace:\n./plumora(+0x1234)[0x5555]\n");
  write("crash-20240401T090000Z-7.seen.txt", "Plumora crash report\nsignal: 6 SIGABRT\n");
  write("notes.txt", "not a report");

  engine::LogCapture log;
  // Of the three files one is pending: .seen marks a report already logged, and notes.txt is no
  // report.
  EXPECT_EQ(CrashCapture::LogPendingReports(folder), 1);
  ASSERT_EQ(log.Count("crash-20240501T101500Z-42.txt", engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("signal: 11 SIGSEGV"));
  EXPECT_TRUE(log.Contains("time: 2024-05-01T10:15:00Z"));
  EXPECT_FALSE(log.Contains("SIGABRT"));
  EXPECT_TRUE(fs::exists(folder + "/crash-20240501T101500Z-42.seen.txt"));
  EXPECT_FALSE(fs::exists(folder + "/crash-20240501T101500Z-42.txt"));
  EXPECT_EQ(FilesIn(folder).size(), 3u);

  log.Clear();
  EXPECT_EQ(CrashCapture::LogPendingReports(folder), 0);
  EXPECT_EQ(log.lines().size(), 0u);
  EXPECT_EQ(CrashCapture::LogPendingReports(dir.path() + "/absent"), 0);
}

TEST(CrashCaptureReportsTest, InstallAndUninstallRestoreThePreviousHandlers) {
  engine::Log::SetEcho(false);
  TempDir dir;
  struct sigaction before{};
  // A null action only queries the handler in place.
  sigaction(SIGSEGV, nullptr, &before);
  ASSERT_TRUE(CrashCapture::Install(dir.path() + "/a"));
  EXPECT_TRUE(CrashCapture::Installed());
  EXPECT_TRUE(CrashCapture::Install(dir.path() + "/b"));  // retargets only
  EXPECT_EQ(CrashCapture::Folder(), dir.path() + "/b");
  EXPECT_TRUE(fs::is_directory(dir.path() + "/b"));
  struct sigaction during{};
  sigaction(SIGSEGV, nullptr, &during);
  // On an overflowed stack the handler has no room to run, so it needs the alternate stack that
  // this flag selects.
  EXPECT_NE(during.sa_flags & SA_ONSTACK, 0);
  CrashCapture::Uninstall();
  struct sigaction after{};
  sigaction(SIGSEGV, nullptr, &after);
  // The second Install must not have saved the first one's handler as the previous one, or it
  // would come back here.
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  EXPECT_FALSE(CrashCapture::Installed());
  EXPECT_EQ(CrashCapture::Folder(), "");
}

}  // namespace

namespace {

TEST(CrashReportsPrune, OnlyTheNewestReportsAreKept) {
  TempDir dir;
  // Fifteen days, 10 to 24, with odd days marked as seen, so that both kinds of report take part.
  for (int day = 10; day < 25; ++day) {
    std::ofstream(dir.path() + "/crash-202612" + std::to_string(day) + "T120000Z-1" +
                  (day % 2 ? ".seen.txt" : ".txt"))
        << "Plumora crash report\n";
  }
  std::ofstream(dir.path() + "/notes.txt") << "not a report";
  CrashCapture::PruneReports(dir.path());
  auto files = FilesIn(dir.path());
  // The extra one is notes.txt, which pruning neither counts nor deletes.
  EXPECT_EQ(files.size(), CrashCapture::kKeptReports + 1);
  EXPECT_TRUE(fs::exists(dir.path() + "/crash-20261224T120000Z-1.txt"));
  EXPECT_FALSE(fs::exists(dir.path() + "/crash-20261214T120000Z-1.txt"));
  EXPECT_TRUE(fs::exists(dir.path() + "/notes.txt"));
}

}  // namespace
