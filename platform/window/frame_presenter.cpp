#include "platform/window/frame_presenter.hpp"

#include "platform/render/render_server.hpp"
#include "platform/window/window_server.hpp"

namespace engine {
namespace {
// How long one wait for input lasts between looks at the driver's progress. A server that tells when a frame
// is drawn wakes the wait sooner, but the wait stays this short: the wake travels through the window
// system's connection, which the render thread also reads while it swaps, so a wake (or a press) it reads
// there is only seen at the next look.
constexpr double kPollSeconds = 0.001;
}  // namespace

FramePresenter::FramePresenter(WindowServer& window, RenderServer& render) : window_(window), render_(render) {
  render_.SetDeferredFinish(true);
  if (window_.CanWake()) render_.NotifyFrameDrawn([&window] { window.Wake(); });
}

FramePresenter::~FramePresenter() {
  render_.NotifyFrameDrawn(nullptr);
  render_.SetDeferredFinish(false);
}

FramePresenter::Result FramePresenter::Present() {
  if (!render_.FramePending()) return Result::kNothing;
  while (!render_.FrameDrawn())
    if (window_.WaitForPress(kPollSeconds)) return Result::kInputFirst;
  render_.FinishFrame();
  if (!render_.ShowsFrames()) window_.Present();
  return Result::kPresented;
}

}  // namespace engine
