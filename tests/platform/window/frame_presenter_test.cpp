// Frames shown without holding up input: a press that comes while the driver
// still draws ends the wait with the frame kept pending (never shown half
// drawn, never lost), a drawn frame is copied and shown once (by the server
// when it swaps on its own thread), and a frame run undrawn to answer a press
// leaves its picture to the next frame.
#include "platform/window/frame_presenter.hpp"

#include "platform/engine/engine.hpp"
#include "platform/graphics/render_system.hpp"
#include "platform/render/render_server_headless.hpp"
#include "platform/window/window_server.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A driver that finishes a frame after `polls_to_draw` looks, or never.
class SlowDriver final : public RenderServer {
 public:
  RenderBackend backend() const override { return RenderBackend::Headless; }
  bool Init(const RenderDesc&) override { return true; }
  void Shutdown() override {}
  const std::string& error() const override { return error_; }
  std::string DeviceName() const override { return "slow"; }
  void Submit(const RenderFrame&) override {
    pending = deferred;
    polls = 0;
  }
  void SetDeferredFinish(bool on) override { deferred = on; }
  bool FramePending() const override { return pending; }
  bool FrameDrawn() override { return ++polls > polls_to_draw; }
  bool ShowsFrames() const override { return shows; }
  void FinishFrame() override {
    pending = false;
    ++finished;
  }
  const RenderStats& stats() const override { return stats_; }
  bool ReadLastFrame(TextureData&, std::string*) override { return false; }

  bool deferred = false;
  bool pending = false;
  int polls = 0;
  int polls_to_draw = 0;
  int finished = 0;
  bool shows = false;  // draws and swaps on a thread of its own

 private:
  std::string error_;
  RenderStats stats_;
};

// A window whose user presses after `waits_before_press` waits (never when negative).
class PressingWindow final : public WindowServer {
 public:
  bool WaitForPress(double) override { return waits_before_press >= 0 && waits++ >= waits_before_press; }
  void Present() override { ++presented; }
  int waits_before_press = -1;
  int waits = 0;
  int presented = 0;

  WindowBackend backend() const override { return WindowBackend::Headless; }
  bool Init(const WindowDesc&) override { return true; }
  void Shutdown() override {}
  const std::string& error() const override { return error_; }
  const InputState& PollInput() override { return input_; }
  const InputState& input() const override { return input_; }
  IVec2 DrawableSize() const override { return {720, 1280}; }
  IVec2 WindowSize() const override { return {720, 1280}; }
  float DpiScale() const override { return 1; }
  float DisplayDpi() const override { return 160; }
  bool HasDisplay() const override { return false; }
  bool HasAccelerometer() const override { return false; }
  bool IsFullscreen() const override { return false; }
  void SetFullscreen(bool) override {}
  bool DebugToggled() const override { return false; }
  void SetDebugToggled(bool) override {}
  void SetTitle(std::string_view) override {}
  double Now() const override { return 0; }

 private:
  std::string error_;
  InputState input_;
};

TEST(FramePresenter, PressWhileDrawingEndsTheWaitAndKeepsTheFramePending) {
  struct Case {
    const char* name;
    int polls_to_draw;
    int waits_before_press;
    FramePresenter::Result result;
    bool server_shows = false;
  };
  for (const Case& c : {Case{"drawn at once", 0, 0, FramePresenter::Result::kPresented},
                        Case{"drawn while nobody presses", 5, -1, FramePresenter::Result::kPresented},
                        Case{"press before it is drawn", 1000, 2, FramePresenter::Result::kInputFirst},
                        Case{"shown by the server's own thread", 3, -1, FramePresenter::Result::kPresented, true}}) {
    SCOPED_TRACE(c.name);
    SlowDriver driver;
    PressingWindow window;
    window.waits_before_press = c.waits_before_press;
    driver.polls_to_draw = c.polls_to_draw;
    driver.shows = c.server_shows;
    FramePresenter presenter(window, driver);
    ASSERT_TRUE(driver.deferred);
    EXPECT_EQ(presenter.Present(), FramePresenter::Result::kNothing);  // nothing submitted yet

    driver.Submit({});
    EXPECT_EQ(presenter.Present(), c.result);
    const bool shown = c.result == FramePresenter::Result::kPresented;
    EXPECT_EQ(window.presented, shown && !c.server_shows ? 1 : 0) << "swapped once, by whoever shows frames";
    EXPECT_EQ(driver.finished, shown ? 1 : 0);
    EXPECT_EQ(driver.pending, !shown);
    if (!shown) {
      // The frame run for the press draws nothing; the pending frame is shown once the driver is done.
      driver.polls_to_draw = 0;
      window.waits_before_press = -1;
      EXPECT_EQ(presenter.Present(), FramePresenter::Result::kPresented);
      EXPECT_EQ(window.presented, 1);
    }
    EXPECT_EQ(presenter.Present(), FramePresenter::Result::kNothing);  // shown once only
  }
}

TEST(FramePresenter, FrameRunUndrawnLeavesItsPictureToTheNextFrame) {
  HeadlessRenderServer server;
  server.Init({});
  Engine engine;
  RenderSystem& render = *engine.AddSystem<RenderSystem>(&server);
  render.skip_unchanged_frames = true;
  render.Render();
  ASSERT_TRUE(render.submitted_last_frame());
  render.hold_submit = true;
  render.Render();
  EXPECT_FALSE(render.submitted_last_frame());
  render.hold_submit = false;
  // Unchanged since the last submitted frame, yet drawn: what the press changed must reach the screen.
  render.Render();
  EXPECT_TRUE(render.submitted_last_frame());
  render.Render();
  EXPECT_FALSE(render.submitted_last_frame());
}

}  // namespace
}  // namespace engine
