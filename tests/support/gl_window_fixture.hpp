// Test fixture: a small SDL window with its GL context and an initialised GL
// render server, the log kept quiet; the test is skipped without a display.
#pragma once

#include "platform/log/log.hpp"
#include "platform/render/render_server.hpp"
#include "platform/window/window_server.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

class GlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    window_ = engine::CreateWindowServer(engine::WindowBackend::Sdl);
    engine::WindowDesc desc;
    desc.width = 180;
    desc.height = 320;
    desc.vsync = false;
    if (!window_->Init(desc)) GTEST_SKIP() << "no display: " << window_->error();
    render_ = engine::CreateRenderServer(engine::RenderBackend::Gl);
    ASSERT_TRUE(render_->Init({})) << render_->error();
  }
  void TearDown() override {
    if (render_) render_->Shutdown();
    if (window_) window_->Shutdown();
    engine::Log::SetEcho(true);
  }
  std::unique_ptr<engine::WindowServer> window_;
  std::unique_ptr<engine::RenderServer> render_;
};

}  // namespace testing_support
