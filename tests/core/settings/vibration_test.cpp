/*
 * Checks that the vibration and application helpers hand their calls on to the device layer, using
 * a headless backend in place of a real device. Calls pass through the installed backend and are
 * also kept in a global record. Because backend and record are shared by the whole process, each
 * test clears them around its run.
 */
#include "core/settings/vibration.hpp"

#include "core/settings/utilities_script.hpp"
#include "platform/device/device_backend_headless.hpp"
#include "platform/device/device_services.hpp"

#include <gtest/gtest.h>

namespace {

namespace device = engine::device;
using Kind = device::VibrationRecord::Kind;

class VibrationTest : public ::testing::Test {
 protected:
  void SetUp() override { device::ClearRecorded(); }
  void TearDown() override {
    // Drops the backend a test installed, so the next test does not inherit its package list.
    device::SetBackend(nullptr);
    device::ClearRecorded();
  }
};

TEST_F(VibrationTest, EveryOperationReachesTheDeviceLayer) {
  auto backend = std::make_unique<device::DeviceBackendHeadless>();
  // Taken before ownership moves to the device layer; it stays usable until TearDown replaces the
  // backend.
  auto* twin = backend.get();
  device::SetBackend(std::move(backend));
  Vibration::Vibrate();
  // The explicit int64_t selects the overload that takes a duration in milliseconds.
  Vibration::Vibrate(int64_t{40});
  Vibration::Vibrate({0, 100, 50, 100}, 2);
  Vibration::Cancel();
  EXPECT_TRUE(Vibration::HasVibrator());
  const auto& r = device::RecordedVibrations();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].kind, Kind::Default);
  EXPECT_EQ(r[1].kind, Kind::Duration);
  EXPECT_EQ(r[1].milliseconds, 40);
  EXPECT_EQ(r[2].kind, Kind::Pattern);
  EXPECT_EQ(r[2].pattern, (std::vector<int64_t>{0, 100, 50, 100}));
  EXPECT_EQ(r[2].repeat, 2);
  EXPECT_EQ(r[3].kind, Kind::Cancel);
  // Cancel counts as an operation here, just as it has its own record; the HasVibrator query does
  // not.
  EXPECT_EQ(twin->vibrations(), 4);
}

TEST_F(VibrationTest, InstalledApplicationsWalkThePackageList) {
  EXPECT_FALSE(UtilitiesScript::Is_Installed_Application("com.example.app"));  // empty list
  auto backend = std::make_unique<device::DeviceBackendHeadless>();
  backend->SetInstalledPackages({"org.one", "com.example.app"});
  device::SetBackend(std::move(backend));
  EXPECT_TRUE(UtilitiesScript::Is_Installed_Application("com.example.app"));
  // A mere prefix of an installed package name does not match; names are compared whole.
  EXPECT_FALSE(UtilitiesScript::Is_Installed_Application("com.example"));
  UtilitiesScript::Open_Other_Application("org.one");
  UtilitiesScript::Review_Application("id");
  // Only the request to open another application leaves a record; the review request adds none.
  ASSERT_EQ(device::RecordedOpens().size(), 1u);
  EXPECT_EQ(device::RecordedOpens()[0].target, "org.one");
  EXPECT_FALSE(device::RecordedOpens()[0].opened);  // the twin launches nothing
}

}  // namespace
