// Window server factory and the backend-neutral sizing rule.
#include "platform/window/window_server.hpp"

#include "platform/window/window_server_headless.hpp"

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>

namespace engine {

// Picks a window backend, supplies the plain sleeping waits for backends with no events to wait
// on, and works out a starting window size that keeps the reference aspect.
std::unique_ptr<WindowServer> MakeSdlWindowServer();  // window_server_sdl.cpp

std::unique_ptr<WindowServer> CreateWindowServer(WindowBackend backend) {
  switch (backend) {
    case WindowBackend::Sdl:
      return MakeSdlWindowServer();
    case WindowBackend::Headless:
      break;
  }
  return std::make_unique<HeadlessWindowServer>();
}

bool WindowServer::WaitForInput(double timeout, double) {
  if (timeout > 0) std::this_thread::sleep_for(std::chrono::duration<double>(timeout));
  return false;
}

bool WindowServer::WaitForPress(double timeout) {
  if (timeout > 0) std::this_thread::sleep_for(std::chrono::duration<double>(timeout));
  return false;
}

IVec2 FitWindowToDisplay(IVec2 usable, IVec2 reference, float fraction) {
  // Replaced before the division below, which needs a nonzero height.
  if (reference.x <= 0 || reference.y <= 0) reference = {720, 1280};
  if (usable.x <= 0 || usable.y <= 0) return reference;
  float aspect = float(reference.x) / float(reference.y);
  float h = usable.y * fraction;
  float w = h * aspect;
  // The width is capped as well: 400 x 1000 usable at 0.9 gives h 900 and w 506.25, over 360, so
  // the result is 360 x 640.
  if (w > usable.x * fraction) {
    w = usable.x * fraction;
    h = w / aspect;
  }
  return {std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h)))};
}

}  // namespace engine
