/*
 * Runs the template backend through vibration, links and notifications: the calls do nothing, and
 * a missing service is logged once, even when Vibrate is called twice.
 */
#include "platform/device/device_backend_template.hpp"

#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::EngineTest;

using TemplateBackendTest = EngineTest;

TEST_F(TemplateBackendTest, EveryServiceSaysOnceThatItIsMissingAndDoesNothing) {
  engine::device::SetBackend(std::make_unique<engine::device::TemplateDeviceBackend>());
  engine::device::Vibrate();
  engine::device::Vibrate(200);
  EXPECT_FALSE(engine::device::HasVibrator());
  engine::device::OpenURL("https://example.org");
  EXPECT_EQ(log_->Count("Vibration: not available on this platform"), 1);
  EXPECT_EQ(log_->Count("Opening links: not available on this platform"), 1);
  // Null brings back the default backend, so the process-wide setting does not carry over into
  // later tests.
  engine::device::SetBackend(nullptr);

  engine::device::TemplateLocalNotifications notes;
  EXPECT_EQ(notes.SendNotification({}, "daily_notify"), 0);
  EXPECT_EQ(log_->Count("Local notifications: not available"), 1);
}

}  // namespace
