// SDL2 window server: a portrait, resizable, high-DPI window with a GL 3.3
// core context (GLES 3.0 when core is refused), and SDL events folded into
// InputState by InputAccumulator.
//
// Input mapping: mouse button 1 is the primary pointer; SDL's synthetic mouse
// events from touches are ignored (hint plus SDL_TOUCH_MOUSEID check) so a
// touch reaches the pointer only through the first-touch rule. Window units
// are converted to drawable pixels with the origin at the bottom left; mouse
// positions land on pixel centres. Without an accelerometer the arrow keys
// tilt a simulated phone (Left/Right roll, Up tips the top away, Down towards
// the user). Event timestamps are SDL ticks in seconds, the clock Now() reads.
// Without a display SDL may pick its offscreen driver (EGL): the window and
// GL context work and draw, but HasDisplay() is false.
#include "platform/log/log.hpp"
#include "platform/window/input_accumulator.hpp"
#include "platform/window/window_server.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <cmath>
#include <vector>

namespace engine {
namespace {

class SdlWindowServer final : public WindowServer {
 public:
  ~SdlWindowServer() override { Shutdown(); }

  WindowBackend backend() const override { return WindowBackend::Sdl; }
  bool Init(const WindowDesc& desc) override;
  void Shutdown() override;
  const std::string& error() const override { return error_; }

  const InputState& PollInput() override;
  bool WaitForInput(double timeout, double motion_after) override;
  bool WaitForPress(double timeout) override;
  bool CanWake() const override { return video_up_ && WakeEvent() != kNoEvent; }
  void Wake() override;
  bool TakeRedrawRequest() override { return std::exchange(redraw_, false); }
  const InputState& input() const override { return events_.state(); }
  void Present() override {
    if (window_ && context_) SDL_GL_SwapWindow(window_);
  }

  IVec2 DrawableSize() const override { return drawable_; }
  IVec2 WindowSize() const override { return window_size_; }
  float DpiScale() const override { return window_size_.x > 0 ? float(drawable_.x) / window_size_.x : 1.0f; }
  float DisplayDpi() const override;
  bool HasDisplay() const override { return window_ != nullptr && !offscreen_; }
  bool HasAccelerometer() const override { return sensor_ != nullptr; }
  bool IsFullscreen() const override {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  void SetFullscreen(bool fullscreen) override {
    if (window_) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshSizes();
  }
  bool DebugToggled() const override { return debug_; }
  void SetDebugToggled(bool on) override { debug_ = on; }
  void SetTitle(std::string_view title) override {
    if (window_) SDL_SetWindowTitle(window_, std::string(title).c_str());
  }
  void SetIcon(const TextureData& image) override {
    if (!window_ || image.width <= 0 || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) return;
    // SDL wants rows top first.
    std::vector<uint8_t> rows(image.rgba.size());
    const size_t stride = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
      std::copy_n(&image.rgba[y * stride], stride, &rows[(image.height - 1 - y) * stride]);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), image.width, image.height, 32,
                                                              static_cast<int>(stride), SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }
  double Now() const override { return SDL_GetTicks64() / 1000.0; }

 private:
  bool WaitForEvents(double timeout, double motion_after, bool presses_only);
  bool Fail(const std::string& what) {
    error_ = what + ": " + SDL_GetError();
    Log::Error("window: " + error_);
    Shutdown();
    return false;
  }
  void RefreshSizes();
  Vec2 MouseToPixels(int x, int y) const;
  Vec2 FingerToPixels(float x, float y) const {
    return {x * drawable_.x, (1.0f - y) * drawable_.y};
  }
  void OpenAccelerometer();
  void HandleEvent(const SDL_Event& e);

  static constexpr Uint32 kNoEvent = Uint32(-1);
  /// The event type Wake pushes, registered once per process.
  static Uint32 WakeEvent() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_Sensor* sensor_ = nullptr;
  bool video_up_ = false;
  bool sensor_up_ = false;
  IVec2 drawable_{0};
  IVec2 window_size_{0};
  bool debug_ = false;
  bool redraw_ = false;
  bool offscreen_ = false;  // SDL's offscreen or dummy driver: a GL context but nothing shown
  uint64_t last_counter_ = 0;
  std::string error_;
  InputAccumulator events_;
};

bool SdlWindowServer::Init(const WindowDesc& desc) {
  error_.clear();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail("SDL video init failed");
  video_up_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string driver_name = driver ? driver : "?";
  offscreen_ = driver_name == "offscreen" || driver_name == "dummy";
  sensor_up_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;

  IVec2 size{desc.width, desc.height};
  if (size.x <= 0 || size.y <= 0) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    size = FitWindowToDisplay({usable.w, usable.h}, {desc.reference_width, desc.reference_height},
                              desc.display_fraction);
  }

  Uint32 flags = SDL_WINDOW_SHOWN;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (desc.high_dpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (desc.create_gl_context) {
    flags |= SDL_WINDOW_OPENGL;
    // The render server draws into its own multisampled target, so the
    // window's framebuffer needs neither depth nor samples.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, desc.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        desc.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  }
  window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             flags);
  if (!window_) return Fail("cannot create the window");
  SDL_SetWindowMinimumSize(window_, 180, 320);

  if (desc.create_gl_context) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      bool es = !desc.gles;  // try the other API
      Log::Warning(std::string("window: ") + (desc.gles ? "GLES 3.0" : "GL 3.3 core") + " refused (" + SDL_GetError() +
                   "), trying " + (es ? "GLES 3.0" : "GL 3.3 core"));
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
      context_ = SDL_GL_CreateContext(window_);
    }
    if (!context_) return Fail("cannot create a GL context");
    SDL_GL_MakeCurrent(window_, context_);
    if (desc.vsync) {
      if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
      SDL_GL_SetSwapInterval(0);
    }
  }
  OpenAccelerometer();
  RefreshSizes();
  last_counter_ = SDL_GetPerformanceCounter();
  Log::Info("window (" + driver_name + "): " + std::to_string(window_size_.x) + "x" + std::to_string(window_size_.y) + " units, " +
            std::to_string(drawable_.x) + "x" + std::to_string(drawable_.y) + " pixels" +
            (sensor_ ? ", accelerometer" : ", arrow-key tilt"));
  return true;
}

void SdlWindowServer::Shutdown() {
  if (sensor_) SDL_SensorClose(sensor_);
  sensor_ = nullptr;
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sensor_up_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  sensor_up_ = false;
  if (video_up_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  video_up_ = false;
}

void SdlWindowServer::OpenAccelerometer() {
  if (!sensor_up_) return;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      sensor_ = SDL_SensorOpen(i);
      if (sensor_) return;
    }
  }
}

void SdlWindowServer::RefreshSizes() {
  if (!window_) return;
  SDL_GetWindowSize(window_, &window_size_.x, &window_size_.y);
  if (context_)
    SDL_GL_GetDrawableSize(window_, &drawable_.x, &drawable_.y);
  else
    SDL_GetWindowSizeInPixels(window_, &drawable_.x, &drawable_.y);
}

float SdlWindowServer::DisplayDpi() const {
  float ddpi = 0;
  int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (SDL_GetDisplayDPI(index < 0 ? 0 : index, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) return 160.0f;
  return ddpi;
}

Vec2 SdlWindowServer::MouseToPixels(int x, int y) const {
  float sx = window_size_.x > 0 ? float(drawable_.x) / window_size_.x : 1.0f;
  float sy = window_size_.y > 0 ? float(drawable_.y) / window_size_.y : 1.0f;
  return {(x + 0.5f) * sx, (window_size_.y - (y + 0.5f)) * sy};
}

void SdlWindowServer::HandleEvent(const SDL_Event& e) {
  double t = e.common.timestamp / 1000.0;
  switch (e.type) {
    case SDL_QUIT:
      events_.Quit(t);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      events_.CancelTouches(t);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          events_.Quit(t);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          events_.CancelTouches(t);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          RefreshSizes();
          redraw_ = true;
          break;
        default:
          redraw_ = true;  // shown, exposed, restored, moved: the pixels may be gone
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        if (!e.key.repeat) events_.Back(t);
      } else if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
        SetFullscreen(!IsFullscreen());
      } else if (e.key.keysym.scancode == SDL_SCANCODE_F1 && !e.key.repeat) {
        debug_ = !debug_;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        events_.PointerDown(MouseToPixels(e.button.x, e.button.y), t);
      else
        events_.PointerUp(MouseToPixels(e.button.x, e.button.y), t);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      events_.PointerMove(MouseToPixels(e.motion.x, e.motion.y), t);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float dy = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      events_.Scroll(dy, t);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int64_t id = int64_t(e.tfinger.touchId) * 1000003 ^ int64_t(e.tfinger.fingerId);
      Vec2 p = FingerToPixels(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN)
        events_.FingerDown(id, p, t);
      else if (e.type == SDL_FINGERMOTION)
        events_.FingerMove(id, p, t);
      else
        events_.FingerUp(id, p, t);
      break;
    }
    case SDL_SENSORUPDATE:
      if (sensor_ && e.sensor.which == SDL_SensorGetInstanceID(sensor_)) {
        // SDL reports the reaction to gravity in m/s^2 (upright: +y); the
        // engine reads gravity itself in g (upright: -y).
        Vec3 a{e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]};
        events_.SetAcceleration(-a / SDL_STANDARD_GRAVITY);
      }
      break;
    default:
      break;
  }
}

bool SdlWindowServer::WaitForInput(double timeout, double motion_after) {
  return WaitForEvents(timeout, motion_after, /*presses_only=*/false);
}

bool SdlWindowServer::WaitForPress(double timeout) { return WaitForEvents(timeout, 0, /*presses_only=*/true); }

void SdlWindowServer::Wake() {
  if (!CanWake()) return;
  SDL_Event e{};
  e.type = WakeEvent();
  SDL_PushEvent(&e);  // thread-safe; also wakes a thread blocked in SDL_WaitEventTimeout
}

// Waits until an event that needs a frame arrives: a press, release, key or quit always; with `presses_only`
// false also window events and the wheel, and motion (tilt included) once `motion_after` seconds have passed.
// A Wake ends a wait for presses (false); waits for input pass over it, so a late one never starts a frame.
bool SdlWindowServer::WaitForEvents(double timeout, double motion_after, bool presses_only) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
  const auto motion_at =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, motion_after)));
  bool moved = false;
  if (events_.has_deferred_press()) return true;  // the next frame shows a press already received
  while (true) {
    const auto now = Clock::now();
    if (moved && now >= motion_at) return true;
    const auto until = moved ? std::min(end, motion_at) : end;
    if (now >= until) return false;
    const int ms = int(std::chrono::ceil<std::chrono::milliseconds>(until - now).count());
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, std::max(1, ms))) continue;
    if (e.type == WakeEvent()) {
      if (presses_only) return false;
      continue;
    }
    HandleEvent(e);
    switch (e.type) {
      case SDL_QUIT:
      case SDL_KEYDOWN:
      case SDL_KEYUP:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
        return true;
      case SDL_WINDOWEVENT:
      case SDL_MOUSEWHEEL:
        if (!presses_only) return true;
        break;
      case SDL_MOUSEMOTION:
      case SDL_FINGERMOTION:
      case SDL_SENSORUPDATE:
        if (!presses_only) moved = true;
        break;
      default:
        break;
    }
  }
}

const InputState& SdlWindowServer::PollInput() {
  uint64_t counter = SDL_GetPerformanceCounter();
  float dt = float(double(counter - last_counter_) / double(SDL_GetPerformanceFrequency()));
  last_counter_ = counter;
  if (dt > 0.25f) dt = 0.25f;

  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);

  if (!sensor_) {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    float roll = float(keys[SDL_SCANCODE_RIGHT]) - float(keys[SDL_SCANCODE_LEFT]);
    float pitch = float(keys[SDL_SCANCODE_UP]) - float(keys[SDL_SCANCODE_DOWN]);
    events_.StepSimulatedTilt(roll, pitch, dt);
  }
  return events_.EndFrame();
}

}  // namespace

std::unique_ptr<WindowServer> MakeSdlWindowServer() { return std::make_unique<SdlWindowServer>(); }

}  // namespace engine
