// The GL server drawing on its render thread (deferred finish on), in a real
// window: a frame draws the values it was submitted with while the next frame
// changes its mesh and texture, read-backs and mode changes keep the GPU
// copies, a drawn frame wakes a wait for presses (and no wait for input), and
// a shutdown with a frame in flight hands the context back. Frames of the
// window's size reach the window in order, the last one without a frame after
// it.
// Skipped when SDL cannot open a window (no display).
#include "platform/render/render_server.hpp"
#include "support/gl_window_fixture.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <gtest/gtest.h>
#ifdef PLUMORA_HAS_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

class RenderThreadTest : public testing_support::GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sdl_window_ = SDL_GL_GetCurrentWindow();
    render_->SetDeferredFinish(true);
    ASSERT_TRUE(render_->ShowsFrames()) << "the context did not move to the render thread";

    // A 90 x 160 frame: a blue square of a mesh (its vertex colours) in the lower left, seen by an
    // orthographic camera, and a textured quad in the upper right.
    frame_.render_width = frame_.target_width = 90;
    frame_.render_height = frame_.target_height = 160;
    CameraData cam;
    cam.position = {0, 0, -5};
    cam.orthographic = true;
    cam.ortho_size = 80;  // one world unit a pixel, origin at the centre
    cam.clear_color = Color(0, 0, 0, 1);
    frame_.cameras.push_back(cam);
    mesh_ = std::make_shared<MeshData>();
    mesh_->positions = {{-40, -70, 0}, {-40, -60, 0}, {-30, -60, 0}, {-30, -70, 0}};
    mesh_->colors.assign(4, Color(0, 0, 1, 1));
    mesh_->indices = {0, 1, 2, 0, 2, 3};
    auto material = std::make_shared<MaterialData>();
    material->shading = ShadingModel::Unlit;
    frame_.meshes.push_back({mesh_, Mat4(1), material});
    texture_ = std::make_shared<TextureData>();
    texture_->width = texture_->height = 8;
    texture_->linear_filter = false;
    Paint(255, 0, 0);
    UiDrawList ui;
    ui.canvas_size = {90, 160};
    ui.quads.push_back(UiQuad{.rect = {70, 140, 8, 8}, .texture = texture_});
    frame_.ui.push_back(ui);
  }
  void Paint(uint8_t r, uint8_t g, uint8_t b) {
    texture_->rgba.clear();
    for (int i = 0; i < 64; ++i) texture_->rgba.insert(texture_->rgba.end(), {r, g, b, 255});
    texture_->Touch();
  }
  // The colour of one pixel of the last frame, channels near full or none snapped to 255 or 0 (shading steps).
  std::array<int, 3> At(int x, int y) {
    TextureData img;
    EXPECT_TRUE(render_->ReadLastFrame(img));
    if (img.width < 90) return {-1, -1, -1};
    const uint8_t* p = img.Pixel(x, y);
    auto snap = [](int v) { return v > 224 ? 255 : v < 32 ? 0 : v; };
    return {snap(p[0]), snap(p[1]), snap(p[2])};
  }

  SDL_Window* sdl_window_ = nullptr;
  RenderFrame frame_;
  MeshPtr mesh_;
  TexturePtr texture_;
};

using Rgb = std::array<int, 3>;

TEST_F(RenderThreadTest, FramesDrawTheirOwnValuesWhileTheNextFrameChangesThem) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    render_->Submit(frame_);
    EXPECT_TRUE(render_->FramePending());
    // The next frame moves the square, recolours it and repaints the texture while this one is drawn.
    for (Vec3& p : mesh_->positions) p.x += 40;
    mesh_->colors.assign(4, Color(0, 1, 0, 1));
    mesh_->Touch();
    Paint(255, 255, 0);
    render_->FinishFrame();
    EXPECT_FALSE(render_->FramePending());
    EXPECT_EQ(At(10, 15), (Rgb{0, 0, 255})) << "the square where and as it was submitted";
    EXPECT_EQ(At(50, 15), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(74, 144), (Rgb{255, 0, 0}));

    render_->Submit(frame_);
    render_->FinishFrame();
    EXPECT_EQ(At(10, 15), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(50, 15), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(74, 144), (Rgb{255, 255, 0}));
    EXPECT_EQ(render_->stats().mesh_uploads, 0) << "updated in place";
    EXPECT_EQ(render_->stats().mesh_updates, 1);

    for (Vec3& p : mesh_->positions) p.x -= 40;
    mesh_->colors.assign(4, Color(0, 0, 1, 1));
    mesh_->Touch();
    Paint(255, 0, 0);
  }
}

TEST_F(RenderThreadTest, ReadBacksAndModeChangesKeepTheGpuCopies) {
  render_->Submit(frame_);
  // Read back without FinishFrame: the frame in flight is the last one submitted.
  EXPECT_EQ(At(10, 15), (Rgb{0, 0, 255}));
  render_->FinishFrame();
  EXPECT_EQ(render_->stats().mesh_uploads, 1);

  render_->SetDeferredFinish(false);  // back on this thread
  EXPECT_FALSE(render_->ShowsFrames());
  EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
  render_->Submit(frame_);
  EXPECT_EQ(render_->stats().mesh_uploads, 0);
  EXPECT_EQ(render_->stats().texture_uploads, 0);
  EXPECT_EQ(At(10, 15), (Rgb{0, 0, 255}));

  render_->SetDeferredFinish(true);
  ASSERT_TRUE(render_->ShowsFrames());
  render_->Submit(frame_);
  render_->FinishFrame();
  EXPECT_EQ(render_->stats().mesh_uploads, 0);
  EXPECT_EQ(At(74, 144), (Rgb{255, 0, 0}));
}

TEST_F(RenderThreadTest, ADrawnFrameWakesAWaitForPressesButNoWaitForInput) {
  ASSERT_TRUE(window_->CanWake());
  std::atomic<int> drawn{0};
  ASSERT_TRUE(render_->NotifyFrameDrawn([&] {
    ++drawn;
    window_->Wake();
  }));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const int before = drawn;
    render_->Submit(frame_);
    const auto start = std::chrono::steady_clock::now();
    while (!render_->FrameDrawn()) EXPECT_FALSE(window_->WaitForPress(30)) << "woken, not pressed";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "the wait ran out instead";
    render_->FinishFrame();
    EXPECT_GT(drawn, before);
  }
  render_->NotifyFrameDrawn(nullptr);
  render_->Submit(frame_);
  render_->FinishFrame();
  // A late wake starts no frame. Other windows on the display can bring this one events of its own (focus,
  // exposure) that end a wait too, so a wait is tried again until one runs its time.
  const int calls = drawn;
  bool passed_over = false;
  for (int i = 0; i < 10 && !passed_over; ++i) {
    window_->PollInput();
    window_->Wake();
    passed_over = !window_->WaitForInput(0.05, 0);
  }
  EXPECT_TRUE(passed_over) << "every wait for input ended at the wake";
  EXPECT_EQ(drawn, calls) << "no calls once stopped";
}

#ifdef PLUMORA_HAS_X11
// The window on an X server of its own, where no other test's window covers it (the pixels of a covered part
// are not kept): skipped where Xvfb cannot start.
class ReadBackWindowTest : public RenderThreadTest {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "400x400x24", "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const int spawned = posix_spawnp(&xvfb_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (spawned == 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (spawned != 0) xvfb_ = 0;
    if (number.empty()) GTEST_SKIP() << "no Xvfb";
    if (const char* d = std::getenv("DISPLAY")) old_display_ = d;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    RenderThreadTest::SetUp();
  }
  void TearDown() override {
    RenderThreadTest::TearDown();
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
    if (old_display_.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", old_display_.c_str(), 1);
  }
  pid_t xvfb_ = 0;
  std::string old_display_;
};

TEST_F(ReadBackWindowTest, FramesOfTheWindowsSizeReachTheWindowTheLastWithoutAFrameAfterIt) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdl_window_, &info) || info.subsystem != SDL_SYSWM_X11)
    GTEST_SKIP() << "not an X11 window";
  Display* display = XOpenDisplay(DisplayString(info.info.x11.display));
  ASSERT_NE(display, nullptr);
  // The window's own pixel in the middle, as the X server has it.
  auto shown = [&] {
    XImage* image = XGetImage(display, info.info.x11.window, 90, 160, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0ul;
    const unsigned long p = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return p;
  };
  frame_.render_width = frame_.target_width = 180;
  frame_.render_height = frame_.target_height = 320;
  const std::pair<Color, unsigned long> colours[] = {
      {Color(1, 0, 0, 1), 0xff0000}, {Color(0, 1, 0, 1), 0x00ff00}, {Color(0, 0, 1, 1), 0x0000ff}};
  unsigned long before = 0;
  for (const auto& [c, pixel] : colours) {
    frame_.cameras[0].clear_color = c;
    render_->Submit(frame_);
    while (!render_->FrameDrawn()) SDL_Delay(1);
    render_->FinishFrame();
    // Shown at once, or (read back) once the next frame draws or this one is drawn.
    const unsigned long now = shown();
    EXPECT_TRUE(now == pixel || now == before) << std::hex << now;
    before = pixel;
  }
  // No frame follows the blue one: it still reaches the window.
  unsigned long last = 0;
  for (int i = 0; i < 400 && (last = shown()) != 0x0000ff; ++i) SDL_Delay(5);
  EXPECT_EQ(last, 0x0000fful) << std::hex << "the window shows the last frame, not " << last;
  EXPECT_EQ(At(90, 160), (Rgb{0, 0, 255})) << "and the last frame read is that one";
  XCloseDisplay(display);
}
#endif

TEST_F(RenderThreadTest, ShutdownWithAFrameInFlightHandsTheContextBack) {
  for (int i = 0; i < 3; ++i) {
    render_->Submit(frame_);
    mesh_->Touch();
  }
  render_->Shutdown();
  EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr) << "the window's context is current here again";
  ASSERT_TRUE(render_->Init({})) << render_->error();  // and draws again
  render_->Submit(frame_);
  EXPECT_EQ(At(10, 15), (Rgb{0, 0, 255}));
}

}  // namespace
}  // namespace engine
