// Start-up work moved off the main thread's way to the first frame. While the
// main thread opens the window and the GL driver loads (tens of milliseconds
// of one core), a worker loads the default font face and paints the shell's
// icon pictures; the main thread finds them ready (or waits for the one it
// needs). With a window, SDL's input method is opened without the locale's
// Compose table: the app reads no typed text, and libX11 parses the table
// (a few thousand lines) before the first frame otherwise.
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
