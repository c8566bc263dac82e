#include "platform/render/x11_frame_sink.hpp"

#include "platform/log/log.hpp"

#ifdef PLUMORA_HAS_X11
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <string>
#endif

namespace engine {

#ifdef PLUMORA_HAS_X11
namespace {

// An attach the server refuses (a display on another machine) comes back as an X error, which Xlib's default
// handler would end the process for. The handler is the process's while the attach is checked: an error of
// another connection at that moment is swallowed too, which only a failing SDL call on another thread could
// meet.
int g_attach_errors = 0;
int CountAttachError(Display*, XErrorEvent*) {
  ++g_attach_errors;
  return 0;
}

class ShmSink final : public X11FrameSink {
 public:
  ShmSink(Display* display, Window window) : display_(display), window_(window) {
    XWindowAttributes attrs{};
    XGetWindowAttributes(display_, window_, &attrs);
    visual_ = attrs.visual;
    depth_ = attrs.depth;
    gc_ = XCreateGC(display_, window_, 0, nullptr);
  }
  ~ShmSink() override {
    FreeImage();
    if (gc_) XFreeGC(display_, gc_);
    XCloseDisplay(display_);
  }

  // 24-bit TrueColor with red, green and blue at bits 16, 8 and 0: what Put's pixels mean.
  bool Usable() const {
    return visual_ && depth_ == 24 && visual_->red_mask == 0xff0000 && visual_->green_mask == 0xff00 &&
           visual_->blue_mask == 0xff;
  }

  uint32_t* Pixels(int width, int height) override {
    if (image_ && width == image_->width && height == image_->height) return Data();
    FreeImage();
    if (width <= 0 || height <= 0) return nullptr;
    image_ = XShmCreateImage(display_, visual_, unsigned(depth_), ZPixmap, nullptr, &shm_, unsigned(width),
                             unsigned(height));
    if (!image_ || image_->bits_per_pixel != 32 || image_->bytes_per_line != width * 4) return FailImage();
    shm_.shmid = shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
    if (shm_.shmid < 0) return FailImage();
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed once both sides detach
    if (shm_.shmaddr == reinterpret_cast<char*>(-1)) {
      shm_.shmaddr = image_->data = nullptr;
      return FailImage();
    }
    shm_.readOnly = True;
    XSync(display_, False);
    g_attach_errors = 0;
    XErrorHandler before = XSetErrorHandler(CountAttachError);
    const Status sent = XShmAttach(display_, &shm_);
    XSync(display_, False);
    XSetErrorHandler(before);
    if (!sent || g_attach_errors > 0) return FailImage();
    attached_ = true;
    return Data();
  }

  bool Put() override {
    if (!image_ || !attached_) return false;
    XShmPutImage(display_, window_, gc_, image_, 0, 0, 0, 0, unsigned(image_->width), unsigned(image_->height),
                 False);
    // The reply comes once the server has taken the pixels: the image may then be written again.
    XSync(display_, False);
    return true;
  }

 private:
  uint32_t* Data() { return reinterpret_cast<uint32_t*>(image_->data); }

  uint32_t* FailImage() {
    FreeImage();
    return nullptr;
  }

  void FreeImage() {
    if (attached_) {
      XShmDetach(display_, &shm_);
      XSync(display_, False);
    }
    attached_ = false;
    if (shm_.shmaddr) shmdt(shm_.shmaddr);
    shm_ = XShmSegmentInfo{};
    if (image_) {
      image_->data = nullptr;
      XDestroyImage(image_);
    }
    image_ = nullptr;
  }

  Display* display_;
  Window window_;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  GC gc_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  bool attached_ = false;
};

}  // namespace

std::unique_ptr<X11FrameSink> X11FrameSink::Open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = XOpenDisplay(DisplayString(info.info.x11.display));
  if (!display) return nullptr;
  if (!XShmQueryExtension(display)) {
    XCloseDisplay(display);
    return nullptr;
  }
  auto sink = std::make_unique<ShmSink>(display, info.info.x11.window);
  if (!sink->Usable()) return nullptr;
  return sink;
}

#else

std::unique_ptr<X11FrameSink> X11FrameSink::Open(SDL_Window*) { return nullptr; }

#endif

}  // namespace engine
