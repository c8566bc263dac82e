#include "app/start_ahead.hpp"

#include "platform/ui/text.hpp"
#include "shell/views/ui_kit.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace plumora {
namespace {

// Loads Mesa's driver library as Mesa's loader would (kept loaded for the process, as Mesa keeps it).
void LoadGlDriver() {
#ifdef PLUMORA_DRI_DIR
  if (access("/dev/nvidiactl", F_OK) == 0) return;
  const std::string path = PLUMORA_DRI_DIR "/swrast_dri.so";
  if (access(path.c_str(), R_OK) != 0) return;
  (void)dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
#endif
}

}  // namespace

StartAhead::StartAhead(bool window) {
  // Before the worker starts: setenv must not race a getenv on another thread.
  if (window && !std::getenv("XCOMPOSEFILE")) compose_set_ = setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
  const bool load_driver = window && !std::getenv("LIBGL_DRIVERS_PATH") && !std::getenv("LIBGL_DRIVERS_DIR");
  worker_ = std::thread([load_driver] {
    if (load_driver) LoadGlDriver();
    engine::Text::DefaultFont();
    shell_ui::PaintIcons();
  });
}

StartAhead::~StartAhead() { Finish(); }

void StartAhead::Finish() {
  if (worker_.joinable()) worker_.join();
  if (compose_set_) unsetenv("XCOMPOSEFILE");
  compose_set_ = false;
}

}  // namespace plumora
