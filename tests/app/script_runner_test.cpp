// The --script player: what it accepts, and the input it gives frame by frame.
#include "app/script_runner.hpp"
#include "platform/log/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plumora::ScriptRunner;
using plumora::ScriptTargets;

ScriptTargets Targets() {
  ScriptTargets t;
  t.widget_center = [](const std::string& name) -> std::optional<engine::Vec2> {
    if (name == "btn_Home") return engine::Vec2(40, 1200);
    return std::nullopt;
  };
  t.object_center = [](const std::string&) { return std::optional<engine::Vec2>(engine::Vec2(300, 400)); };
  t.scroll_into_view = [](const std::string&) {};
  return t;
}

/// The pointer's button in each of `frames` frames of 1/60 s.
std::vector<bool> Buttons(ScriptRunner& runner, int frames, double start = 0) {
  std::vector<bool> out;
  engine::InputState live;
  for (int f = 0; f < frames; ++f) out.push_back(runner.Next(start + f / 60.0, live, Targets()).pointer_down);
  return out;
}

TEST(ScriptRunner, RefusesWhatIsNotAScript) {
  engine::LogCapture log;
  const char* bad[] = {
      "{}", "[{\"tap\": \"x\"}]", "[{\"at\": \"soon\", \"tap\": \"x\"}]", "[{\"at\": 1e400, \"tap\": \"x\"}]",
      "[{\"at\": 1, \"down\": [1e39, 0]}]", "[{\"at\": 1, \"touches\": [{\"id\": 1.5, \"pos\": [0, 0]}]}]",
      "[{\"at\": 1, \"tilt\": [0, 0, 1e300]}]", "not json",
  };
  for (const char* text : bad) {
    ScriptRunner runner;
    std::string error;
    EXPECT_FALSE(runner.Load(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(ScriptRunner, ATapPressesForOneFrameAfterScrolling) {
  ScriptRunner runner;
  std::string error;
  ASSERT_TRUE(runner.Load(R"([{"at": 0, "tap": "btn_Home"}])", &error)) << error;
  // Frame 0 takes the event, frame 1 scrolls, frame 2 presses, frame 3 releases.
  EXPECT_EQ(Buttons(runner, 5), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_TRUE(runner.finished());
}

TEST(ScriptRunner, EveryReleaseIsSeenEvenWhenTheNextPressIsAlreadyDue) {
  ScriptRunner runner;
  std::string error;
  ASSERT_TRUE(runner.Load(R"([{"at": 0, "down": [10, 10]}, {"at": 0.01, "up": [10, 10]},
                              {"at": 0.01, "down": [20, 20]}, {"at": 0.02, "up": [20, 20]},
                              {"at": 0.02, "tap_object": "Bubble"}])", &error))
      << error;
  // One slow frame of 0.5 s would have all of them due at once.
  engine::InputState live;
  std::vector<bool> seen;
  for (int f = 0; f < 8; ++f) seen.push_back(runner.Next(0.5 + f * 0.5, live, Targets()).pointer_down);
  // The tap takes the frame after the release, then presses for one frame.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, false, true, false, false}));
}

}  // namespace
