#include "app/start_ahead.hpp"

#include "platform/ui/text.hpp"
#include "shell/views/ui_kit.hpp"

#include <cstdlib>

namespace plumora {

StartAhead::StartAhead(bool window) {
  // Before the worker starts: setenv must not race a getenv on another thread.
  if (window && !std::getenv("XCOMPOSEFILE")) compose_set_ = setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
  worker_ = std::thread([] {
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
