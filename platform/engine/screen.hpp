// Screen and application state: window size in pixels, render resolution,
// safe area, quitting.
#pragma once

#include "platform/math/math_types.hpp"

#include <string>

namespace engine {

struct ScreenState {
  int width = 720;   // render resolution (pixels)
  int height = 1280;
  int display_width = 720;  // current display (window drawable) resolution
  int display_height = 1280;
  bool fullscreen = false;
  Rect safe_area{0, 0, 720, 1280};  // display pixels, origin bottom left
  bool safe_area_overridden = false;
  int resolution_cap_width = 0;  // render no wider than this (0: window width); SetResolution and CapRenderWidth set it
  float dpi = 96;
};

class Screen {
 public:
  static int width();
  static int height();
  /// Sets the render resolution; its width becomes the cap the window's shape is rendered at.
  static void SetResolution(int width, int height, bool fullscreen);
  /// Caps the render width at `max_width` for every later display size (0: no cap).
  static void CapRenderWidth(int max_width);
  /// Records the display's (window drawable's) size and derives the render resolution from it:
  /// its width capped at the cap, its height in the same proportion (integer division).
  static void SetDisplaySize(int width, int height);
  /// The display's current resolution.
  static int display_width();
  static int display_height();
  /// Safe area in display pixels, origin bottom left.
  static Rect safe_area();
  static ScreenState& State();
};

class Application {
 public:
  /// Asks the engine to quit at the end of this frame (quit handlers run).
  static void Quit();
  static bool quit_requested();
  static void ClearQuitRequest();
  /// "Android", "Linux", ...
  static std::string platform();
  static bool is_headless();
  static void SetHeadless(bool headless);
};

}  // namespace engine
