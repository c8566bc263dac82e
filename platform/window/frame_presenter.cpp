#include "platform/window/frame_presenter.hpp"

#include "platform/render/render_server.hpp"
#include "platform/window/window_server.hpp"

namespace engine {
namespace {
// How long one wait for input lasts between looks at the driver's progress: short when only polling tells
// that the frame is drawn, long when the server wakes the wait (a bound in case a wake is ever missed).
constexpr double kPollSeconds = 0.001;
constexpr double kWokenWaitSeconds = 0.05;
}  // namespace

FramePresenter::FramePresenter(WindowServer& window, RenderServer& render) : window_(window), render_(render) {
  render_.SetDeferredFinish(true);
  woken_ = window_.CanWake() && render_.NotifyFrameDrawn([&window] { window.Wake(); });
}

FramePresenter::~FramePresenter() {
  if (woken_) render_.NotifyFrameDrawn(nullptr);
  render_.SetDeferredFinish(false);
}

FramePresenter::Result FramePresenter::Present() {
  if (!render_.FramePending()) return Result::kNothing;
  while (!render_.FrameDrawn())
    if (window_.WaitForPress(woken_ ? kWokenWaitSeconds : kPollSeconds)) return Result::kInputFirst;
  render_.FinishFrame();
  if (!render_.ShowsFrames()) window_.Present();
  return Result::kPresented;
}

}  // namespace engine
