// Window and input server: one portrait window (or none, headless) and one
// InputState per frame. The SDL backend opens a resizable, high-DPI window
// sized for a 720 x 1280 reference canvas, owns the GL context the render
// server draws with, and maps mouse, fingers, wheel, keys and the
// accelerometer into InputState; the headless twin has a fixed size and
// returns what the caller injects. Keys: F11 toggles fullscreen, F1 toggles
// the debug flag, Escape (and the phone back key) sets back_pressed, arrow
// keys tilt a simulated phone when no accelerometer exists.
#pragma once

#include "platform/input/input_state.hpp"
#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

using IVec2 = glm::ivec2;

enum class WindowBackend { Sdl, Headless };

/// How the window is opened. Sizes are in window units (points), not pixels.
struct WindowDesc {
  std::string title = "Plumora";
  int reference_width = 720;   // aspect of the window: reference_width : reference_height
  int reference_height = 1280;
  float display_fraction = 0.9f;  // starting height as a share of the usable display height
  int width = 0;                  // explicit starting size; 0 fits the display as above
  int height = 0;
  bool resizable = true;
  bool high_dpi = true;
  bool vsync = true;
  bool fullscreen = false;
  bool create_gl_context = true;  // GL 3.3 core (falls back to GLES 3.0) made current on Init
  bool gles = false;              // ask for GLES 3.0 first, as phones have (checks the ES path on desktop)
};

class WindowServer {
 public:
  virtual ~WindowServer() = default;

  /// Which backend this is.
  virtual WindowBackend backend() const = 0;
  /// Opens the window (and GL context when asked); false, with error() set, when it cannot.
  virtual bool Init(const WindowDesc& desc) = 0;
  /// Closes the window and its context; safe to call twice.
  virtual void Shutdown() = 0;
  /// Why the last Init failed; empty when it did not.
  virtual const std::string& error() const = 0;

  /// Reads every pending event into this frame's input; call once at the start of each frame.
  virtual const InputState& PollInput() = 0;
  /// Waits up to `timeout` seconds for input, keeping what arrives for the next PollInput. Returns true at
  /// once on a press, release, key or window change, and on any other event (pointer motion, sensor) once
  /// `motion_after` seconds have passed; false when the time ran out. Without events to wait on it sleeps.
  virtual bool WaitForInput(double timeout, double motion_after);
  /// Waits up to `timeout` seconds for a press, release, key or quit, keeping what arrives for the next
  /// PollInput; true as soon as one came, false when the time ran out. Without events to wait on it sleeps.
  virtual bool WaitForPress(double timeout);
  /// True when Wake works.
  virtual bool CanWake() const { return false; }
  /// Ends the WaitForPress under way early (returning false), or the next one when none is; safe from any
  /// thread. No-op without CanWake.
  virtual void Wake() {}
  /// True once after the window lost or changed its pixels (shown, exposed, resized): redraw it.
  virtual bool TakeRedrawRequest() { return false; }
  /// The state returned by the last PollInput.
  virtual const InputState& input() const = 0;
  /// Shows the frame drawn since the previous call (swaps buffers; no-op headless).
  virtual void Present() = 0;

  /// Size of the drawing surface in pixels.
  virtual IVec2 DrawableSize() const = 0;
  /// Size of the window in window units (points); differs from pixels on high-DPI screens.
  virtual IVec2 WindowSize() const = 0;
  /// Pixels per window unit (drawable width / window width), 1 on ordinary screens.
  virtual float DpiScale() const = 0;
  /// Dots per inch of the display the window is on (160 when unknown).
  virtual float DisplayDpi() const = 0;
  /// True when a real window is shown on a display (false headless and on SDL's offscreen driver).
  virtual bool HasDisplay() const = 0;
  /// True when the acceleration comes from a real sensor rather than the arrow-key simulation.
  virtual bool HasAccelerometer() const = 0;

  /// Whether the window fills the screen.
  virtual bool IsFullscreen() const = 0;
  /// Enters or leaves desktop fullscreen (what F11 toggles).
  virtual void SetFullscreen(bool fullscreen) = 0;
  /// The debug flag toggled by F1 (the engine shows its inspector while it is set).
  virtual bool DebugToggled() const = 0;
  virtual void SetDebugToggled(bool on) = 0;
  /// Changes the window title.
  virtual void SetTitle(std::string_view title) = 0;
  /// Sets the window's icon from an RGBA image (row 0 at the bottom); backends without icons ignore it.
  virtual void SetIcon(const TextureData& image) { (void)image; }
  /// Monotonic seconds on the clock of InputState::event_time.
  virtual double Now() const = 0;
};

/// Makes an uninitialised window server of the given backend; call Init next.
std::unique_ptr<WindowServer> CreateWindowServer(WindowBackend backend);

/// Starting window size in window units for a usable display area of `usable`
/// units: `fraction` of its height with the reference aspect, shrunk to fit its width.
IVec2 FitWindowToDisplay(IVec2 usable, IVec2 reference, float fraction);

}  // namespace engine
