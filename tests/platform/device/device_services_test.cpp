/*
 * Checks the process-wide device calls, which go to one exchangeable backend. The headless backend
 * is in place by default and keeps requests in lists that the tests read back. Both the backend
 * and the lists outlive a test, so the fixture resets them before and after each one.
 */
#include "platform/device/device_services.hpp"

#include "platform/device/device_backend_headless.hpp"

#include <gtest/gtest.h>

namespace {

namespace device = engine::device;

class DeviceServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device::SetBackend(nullptr);
    device::ClearRecorded();
  }
  void TearDown() override {
    device::SetBackend(nullptr);
    device::ClearRecorded();
  }
};

TEST_F(DeviceServicesTest, HeadlessTwinIsTheDefault) {
  EXPECT_STREQ(device::Backend().Name(), "headless");
  EXPECT_TRUE(device::HasVibrator());
  EXPECT_TRUE(device::InstalledPackages().empty());
  EXPECT_FALSE(device::IsInstalledApplication("org.any"));
}

TEST_F(DeviceServicesTest, RequestsAreRecordedAndBounded) {
  // The calls carry 0, 1, 2 and so on; five more than fit push out 0 to 4, which leaves 5 in
  // front.
  for (size_t i = 0; i < device::kMaxRecords + 5; ++i) device::Vibrate(static_cast<int64_t>(i));
  ASSERT_EQ(device::RecordedVibrations().size(), device::kMaxRecords);
  EXPECT_EQ(device::RecordedVibrations().front().milliseconds, 5);  // oldest dropped
  device::OpenURL("market://details?id=x");
  device::OpenApplication("org.none");
  ASSERT_EQ(device::RecordedOpens().size(), 2u);
  EXPECT_TRUE(device::RecordedOpens()[0].opened);
  EXPECT_EQ(device::RecordedOpens()[1].kind, device::OpenRecord::Kind::Application);
  EXPECT_FALSE(device::RecordedOpens()[1].opened);
  device::ClearRecorded();
  EXPECT_TRUE(device::RecordedVibrations().empty());
  EXPECT_TRUE(device::RecordedOpens().empty());
}

class CountingBackend final : public device::DeviceBackend {
 public:
  int* cancels;
  explicit CountingBackend(int* c) : cancels(c) {}
  const char* Name() const override { return "counting"; }
  void Vibrate(const device::VibrationRecord& r) override {
    if (r.kind == device::VibrationRecord::Kind::Cancel) ++*cancels;
  }
  bool HasVibrator() const override { return false; }
  std::vector<std::string> InstalledPackages() const override { return {"a", "b"}; }
  bool OpenApplication(const std::string&) override { return true; }
  bool OpenURL(const std::string&) override { return true; }
};

TEST_F(DeviceServicesTest, SetBackendSwitchesAndNullRestoresTheTwin) {
  // The counter belongs to the test, because SetBackend takes ownership of the backend and the
  // test keeps no pointer to it.
  int cancels = 0;
  device::SetBackend(std::make_unique<CountingBackend>(&cancels));
  device::CancelVibration();
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(device::HasVibrator());
  // Answered from the InstalledPackages list, as CountingBackend defines no separate query for one
  // application.
  EXPECT_TRUE(device::IsInstalledApplication("b"));
  device::SetBackend(nullptr);
  EXPECT_STREQ(device::Backend().Name(), "headless");
}

}  // namespace
