#include "services/analytics/crashlytics_init.hpp"

#include "platform/device/crash_capture.hpp"
#include "services/analytics/analytics_test_support.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::device::CrashCapture;
using CrashlyticsInitTest = analytics_testing::AnalyticsTest;

TEST_F(CrashlyticsInitTest, CreationStartsCrashReportingAndLogsEarlierReports) {
  std::string folder = engine::DataDir::File("crashes");
  ASSERT_TRUE(engine::MakeDirectories(folder));
  std::ofstream(folder + "/crash-20240501T101500Z-42.txt")
      << "Plumora crash report\nsignal: 6 SIGABRT\ncode: -6\naddress: 0x0\ntime: 2024-05-01T10:15:00Z\npid: 42\n";

  engine::GameObject::Create("Crashlytics")->AddComponent<CrashlyticsInit>();
  ASSERT_TRUE(analytics_sdk::WaitForChecks());

  EXPECT_TRUE(CrashCapture::Installed());
  EXPECT_EQ(CrashCapture::Folder(), folder);
  ASSERT_NE(analytics_sdk::DefaultInstance(), nullptr);
  EXPECT_TRUE(analytics_sdk::DefaultInstance()->crash_reporting);
  EXPECT_EQ(log_->Count("crash-20240501T101500Z-42.txt", engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log_->Contains("signal: 6 SIGABRT"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/crash-20240501T101500Z-42.seen.txt"));
  EXPECT_EQ(log_->Count("Could not resolve"), 0);
}

TEST_F(CrashlyticsInitTest, UnavailableDependenciesLogTheStatusAndInstallNothing) {
  analytics_sdk::SetDependencyStatusForTest(analytics_sdk::DependencyStatus::UnavailableUpdaterequired);
  engine::GameObject::Create("Crashlytics")->AddComponent<CrashlyticsInit>();
  ASSERT_TRUE(analytics_sdk::WaitForChecks());
  EXPECT_EQ(log_->Count("Could not resolve all Firebase dependencies: UnavailableUpdaterequired",
                        engine::LogLevel::Error),
            1);
  EXPECT_FALSE(CrashCapture::Installed());
}

TEST_F(CrashlyticsInitTest, CrashAfterStartWritesAReportIntoTheDataFolder) {
  GTEST_FLAG_SET(death_test_style, "fast");
  std::string folder = engine::DataDir::File("crashes");
  EXPECT_EXIT(
      {
        rlimit no_core{};
        setrlimit(RLIMIT_CORE, &no_core);
        engine::GameObject::Create("Crashlytics")->AddComponent<CrashlyticsInit>();
        analytics_sdk::WaitForChecks();
        volatile int* p = nullptr;
        *p = 7;
      },
      ::testing::KilledBySignal(SIGSEGV), "Plumora crashed");
  int reports = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    reports += e.path().filename().string().rfind("crash-", 0) == 0;
  EXPECT_EQ(reports, 1);
  CrashCapture::LogPendingReports(folder);
  EXPECT_TRUE(log_->Contains("signal: 11 SIGSEGV"));
}

}  // namespace
