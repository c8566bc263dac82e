/*
 * Keeps the process-wide screen values and the quit and headless flags as plain state that other
 * code polls. A width cap set by SetResolution or CapRenderWidth shapes the render size at the
 * next SetDisplaySize, which then replaces both width and height.
 */
#include "platform/engine/screen.hpp"

#include <algorithm>

namespace engine {
namespace {
bool g_quit = false;
bool g_headless = true;
}  // namespace

ScreenState& Screen::State() {
  static ScreenState s;
  return s;
}
int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
void Screen::SetResolution(int w, int h, bool fullscreen) {
  State().width = w;
  State().height = h;
  State().resolution_cap_width = w;
  State().fullscreen = fullscreen;
}
void Screen::CapRenderWidth(int max_width) { State().resolution_cap_width = std::max(0, max_width); }
// A 1440x2560 display with a cap of 720 renders at 720x1280. The product is widened to avoid int
// overflow, and the lower bounds of 1 keep a zero-sized window from dividing by zero.
void Screen::SetDisplaySize(int w, int h) {
  ScreenState& s = State();
  s.display_width = w;
  s.display_height = h;
  int cap = s.resolution_cap_width > 0 ? s.resolution_cap_width : w;
  s.width = std::max(1, std::min(w, cap));
  s.height = std::max(1, static_cast<int>(static_cast<long long>(h) * s.width / std::max(1, w)));
}
int Screen::display_width() { return State().display_width; }
int Screen::display_height() { return State().display_height; }
Rect Screen::safe_area() { return State().safe_area; }

void Application::Quit() { g_quit = true; }
bool Application::quit_requested() { return g_quit; }
void Application::ClearQuitRequest() { g_quit = false; }
std::string Application::platform() { return "Linux"; }
bool Application::is_headless() { return g_headless; }
void Application::SetHeadless(bool headless) { g_headless = headless; }

}  // namespace engine
