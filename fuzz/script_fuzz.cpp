// A --script file: parse it and play it out against empty targets.
#include "app/script_runner.hpp"
#include "fuzz/fuzz_support.hpp"

// Loads the input as a script and, if it parses, plays it with stub targets: each widget is found
// at (10, 10) and no object is ever found.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::Folder();
  plumora::ScriptRunner runner;
  std::string error;
  if (!runner.Load(fuzz_support::Text(data, size), &error)) return 0;
  plumora::ScriptTargets targets;
  targets.widget_center = [](const std::string&) { return std::optional<engine::Vec2>(engine::Vec2(10, 10)); };
  targets.object_center = [](const std::string&) { return std::optional<engine::Vec2>(); };
  targets.scroll_into_view = [](const std::string&) {};
  engine::InputState live;
  // Six frames per script second, so the 120-frame cap stops a script that never finishes at 119 /
  // 6, about 19.8 s.
  for (int frame = 0; frame < 120 && !runner.finished(); ++frame) (void)runner.Next(frame / 6.0, live, targets);
  return 0;
}
