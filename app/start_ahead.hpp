// Start-up work moved off the main thread's way to the first frame. While the
// main thread opens the window (SDL's video start waits mostly for the X
// server), a worker loads Mesa's driver library, then the default font face,
// then paints the shell's icon pictures; the main thread finds them ready (or
// waits for what it needs: the dynamic loader's lock, the font's once-flag).
//
// Mesa's drivers are one library under many names on Debian (hard links), so
// whichever one Mesa picks is found already loaded with LLVM (about 20 ms of
// relocations and static initialisers). It is not loaded where an NVIDIA
// driver serves GL or the drivers sit elsewhere (LIBGL_DRIVERS_PATH or _DIR).
//
// With a window, SDL's input method is opened without the locale's Compose
// table: the app reads no typed text, and libX11 parses the table (a few
// thousand lines) before the first frame otherwise.
#pragma once

#include <thread>

namespace plumora {

class StartAhead {
 public:
  /// Starts the worker; `window`: a window will open (the Compose table is skipped until Finish).
  explicit StartAhead(bool window);
  /// Finish, if not done yet.
  ~StartAhead();
  StartAhead(const StartAhead&) = delete;
  StartAhead& operator=(const StartAhead&) = delete;

  /// Joins the worker and restores XCOMPOSEFILE for child processes (call once the window is open; the
  /// environment is changed only while no worker of ours runs).
  void Finish();

 private:
  std::thread worker_;
  bool compose_set_ = false;  // XCOMPOSEFILE was unset and is ours until Finish
};

}  // namespace plumora
