// Shows drawn frames without holding up input. The render server draws with
// a deferred finish: Submit hands the frame to the driver (a software
// rasteriser draws it on its own threads for tens of milliseconds) and the
// presenter waits for it while watching for a press. A press, release or
// key that comes first ends the wait: the loop runs the next frame at once
// without drawing it (RenderSystem::hold_submit), so the press is answered
// (its sound plays) while the driver goes on drawing, then presents the
// pending frame; the press's picture comes with the frame drawn after it.
// No frame is dropped. A server that draws on a render thread of its own
// (RenderServer::ShowsFrames) also swaps there; the wait is then for that
// thread, and Submit never holds up the loop. Where the server tells when a
// frame is drawn and the window can be woken, the wait ends then rather than
// at its next look at the driver.
#pragma once

namespace engine {

class RenderServer;
class WindowServer;

class FramePresenter {
 public:
  /// Turns on the deferred finish of `render`; both must outlive the presenter.
  FramePresenter(WindowServer& window, RenderServer& render);
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  enum class Result {
    kNothing,     // no frame was waiting to be shown
    kPresented,   // the frame was copied to the window and shown
    kInputFirst,  // input came while the driver drew it: run the next frame now, without drawing it
  };
  /// After a frame: shows the frame submitted last once the driver has drawn it, unless input comes first.
  Result Present();

 private:
  WindowServer& window_;
  RenderServer& render_;
};

}  // namespace engine
