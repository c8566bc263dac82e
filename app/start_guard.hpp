// Breaks crash loops. A phase that must finish (start-up, the quit path) is
// marked by a small counter file in the data folder while it runs; a phase
// that has failed to finish three times in a row (a file read at start-up or
// written at quit crashes the app every time) makes the next start set the
// data files aside, with a warning, and begin from defaults. A kill or two in
// the middle of a phase do not trigger it.
#pragma once

#include <string>
#include <vector>

namespace plumora {

class StartGuard {
 public:
  /// Unfinished runs of one phase after which its data files are set aside.
  static constexpr int kLimit = 3;

  /// Guards `phase` ("start-up", "quit") in `folder`, whose `files` are set aside on a loop.
  StartGuard(std::string folder, std::string phase, std::vector<std::string> files);
  /// Sets the files aside (with a warning) and clears the count when the phase has failed to finish
  /// kLimit times in a row; returns true then.
  bool BreakLoop();
  /// Marks the phase as running (one more unfinished run until Passed).
  void Enter();
  /// Marks the phase as finished.
  void Passed();

 private:
  int Unfinished() const;

  std::string marker_;
  std::string folder_;
  std::string phase_;
  std::vector<std::string> files_;
};

}  // namespace plumora
