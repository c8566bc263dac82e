// Headless window server: no window, a fixed drawable size (720 x 1280 unless
// set), and input supplied by the caller, either as events folded by the same
// InputAccumulator the SDL backend uses, or as a whole InputState.
#pragma once

#include "platform/window/input_accumulator.hpp"
#include "platform/window/window_server.hpp"

#include <optional>

namespace engine {

class HeadlessWindowServer final : public WindowServer {
 public:
  WindowBackend backend() const override { return WindowBackend::Headless; }
  /// Takes the size from desc.width/height when set (else keeps the current one); never fails.
  bool Init(const WindowDesc& desc) override;
  void Shutdown() override {}
  const std::string& error() const override { return error_; }

  /// Returns the injected state if one is waiting, else the events folded since the last call.
  const InputState& PollInput() override;
  const InputState& input() const override { return current_; }
  void Present() override { ++presented_frames_; }

  IVec2 DrawableSize() const override { return IVec2(glm::round(Vec2(size_) * dpi_scale_)); }
  IVec2 WindowSize() const override { return size_; }
  float DpiScale() const override { return dpi_scale_; }
  float DisplayDpi() const override { return 160.0f * dpi_scale_; }
  bool HasDisplay() const override { return false; }
  bool HasAccelerometer() const override { return false; }
  bool IsFullscreen() const override { return fullscreen_; }
  void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
  bool DebugToggled() const override { return debug_; }
  void SetDebugToggled(bool on) override { debug_ = on; }
  void SetTitle(std::string_view title) override { title_ = title; }
  double Now() const override { return now_; }

  /// Sets the window size in units (the drawable is this times the DPI scale).
  void SetSize(int width, int height) { size_ = {width, height}; }
  /// Sets the simulated pixels per window unit.
  void SetDpiScale(float scale) { dpi_scale_ = scale; }
  /// The next PollInput returns exactly `state` (once), bypassing the event folding.
  void InjectInput(const InputState& state) { injected_ = state; }
  /// Event sink for the next PollInput: pointer, fingers, wheel, back, quit, tilt.
  InputAccumulator& events() { return events_; }
  /// Sets the clock that Now() reports (tests drive it).
  void SetNow(double seconds) { now_ = seconds; }
  /// Frames shown through Present().
  int presented_frames() const { return presented_frames_; }
  const std::string& title() const { return title_; }

 private:
  IVec2 size_{720, 1280};
  float dpi_scale_ = 1.0f;
  bool fullscreen_ = false;
  bool debug_ = false;
  double now_ = 0;
  int presented_frames_ = 0;
  std::string title_;
  std::string error_;
  InputAccumulator events_;
  std::optional<InputState> injected_;
  InputState current_;
};

}  // namespace engine
