// Breaks crash loops. While a phase that must finish runs (start-up, the quit
// path), a fatal signal (a crash, not a kill) adds a mark to a small file in
// the data folder before the process dies. The next start that finds a
// marked phase sets the data files aside, with a warning, and begins from
// defaults: a file that crashes the app when read at start-up or written at
// quit does so once, not forever. SIGKILL leaves no mark, so kills never set
// anything aside.
#pragma once

#include <csignal>
#include <string>
#include <vector>

namespace plumora {

class StartGuard {
 public:
  /// Guards `phase` ("start-up", "quit") in `folder`, whose `files` are set aside after a crash in it.
  StartGuard(std::string folder, std::string phase, std::vector<std::string> files);
  ~StartGuard();
  StartGuard(const StartGuard&) = delete;
  StartGuard& operator=(const StartGuard&) = delete;

  /// When the phase crashed in an earlier run: sets the files aside (with a warning), clears the mark and
  /// returns true.
  bool BreakLoop();
  /// The phase starts: fatal signals mark it until Passed.
  void Enter();
  /// The phase finished: stops marking.
  void Passed();

 private:
  std::string marker_;
  std::string folder_;
  std::string phase_;
  std::vector<std::string> files_;
  bool entered_ = false;
};

}  // namespace plumora
