// Headless window server; see the header.
#include "platform/window/window_server_headless.hpp"

namespace engine {

// Init adopts a size only when both dimensions are positive; PollInput hands out an injected state
// once, leaving folded events for the call after it.
bool HeadlessWindowServer::Init(const WindowDesc& desc) {
  if (desc.width > 0 && desc.height > 0) size_ = {desc.width, desc.height};
  fullscreen_ = desc.fullscreen;
  title_ = desc.title;
  return true;
}

const InputState& HeadlessWindowServer::PollInput() {
  if (injected_) {
    current_ = *injected_;
    injected_.reset();
  } else {
    current_ = events_.EndFrame();
  }
  return current_;
}

}  // namespace engine
