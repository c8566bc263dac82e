#include "platform/window/frame_presenter.hpp"

#include "platform/render/render_server.hpp"
#include "platform/window/window_server.hpp"

namespace engine {
namespace {
// How long one wait for input lasts between looks at the driver's progress.
constexpr double kPollSeconds = 0.001;
}  // namespace

FramePresenter::FramePresenter(WindowServer& window, RenderServer& render) : window_(window), render_(render) {
  render_.SetDeferredFinish(true);
}

FramePresenter::~FramePresenter() { render_.SetDeferredFinish(false); }

FramePresenter::Result FramePresenter::Present() {
  if (!render_.FramePending()) return Result::kNothing;
  while (!render_.FrameDrawn())
    if (window_.WaitForPress(kPollSeconds)) return Result::kInputFirst;
  render_.FinishFrame();
  if (!render_.ShowsFrames()) window_.Present();
  return Result::kPresented;
}

}  // namespace engine
