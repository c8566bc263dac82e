// Shows finished frames in an X11 window without the GL swap: the pixels go
// through a shared-memory image (MIT-SHM) on a connection of the sink's own.
// For a software rasteriser's frames, read back by the render thread in place
// of the swap.
#pragma once

#include <cstdint>
#include <memory>

struct SDL_Window;

namespace engine {

class X11FrameSink {
 public:
  /// A sink for `window`; null where it is not an X11 window, the server has no MIT-SHM, or this build has no
  /// X11 (the caller keeps the GL swap).
  static std::unique_ptr<X11FrameSink> Open(SDL_Window* window);
  virtual ~X11FrameSink() = default;

  /// Where Put reads: width * height 32-bit pixels, blue green red and a byte unused, row 0 at the top.
  /// Valid until the next call with another size; null when the image cannot be made.
  virtual uint32_t* Pixels(int width, int height) = 0;
  /// Shows the pixels at the window's top left and waits until the X server has read them. False when the
  /// connection failed (the sink is then of no more use).
  virtual bool Put() = 0;
};

}  // namespace engine
