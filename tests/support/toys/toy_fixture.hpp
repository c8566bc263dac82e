// Fixture for toy tests: a fresh headless engine with the shell's managers
// that toys rely on (data store, settings, shared sound source) kept across
// loads, a toy scene loaded from the registry, and pointer and touch input
// driven frame by frame.
//
//   #include "support/toys/toy_fixture.hpp"
//   class PopItTest : public testing_support::ToyTest {};
//   TEST_F(PopItTest, Pops) {
//     LoadToy(63);
//     TapObject("Bubble_0_0");   // press, one frame, release
//     Advance(0.3f);
//     EXPECT_EQ(audio().plays().size(), 1u);
//   }
#pragma once

#include "platform/input/input_state.hpp"
#include "support/engine_fixture.hpp"

#include <string>
#include <vector>

class GameSettingMgr;

namespace testing_support {

class ToyTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Builds the registered scene `index` (the shell's managers survive it).
  void LoadToy(int index);
  GameSettingMgr& settings();

  // Pointer input (screen pixels, origin bottom left); each call runs one frame.
  void PointerDown(engine::Vec2 pixel);
  void PointerMove(engine::Vec2 pixel);
  void PointerUp();
  /// Down, one frame, up, one frame.
  void Tap(engine::Vec2 pixel);
  /// Screen pixel where the main camera draws the centre of the first active object named `name`.
  engine::Vec2 ScreenPointOf(const std::string& name);
  void TapObject(const std::string& name) { Tap(ScreenPointOf(name)); }
  /// Moves a held pointer from `from` to `to` in `steps` frames.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps);
  /// Sets the touches of the next frame (phases as given) and runs it.
  void Touches(const std::vector<engine::TouchPoint>& touches);
  /// Device acceleration from the next frame on.
  void Tilt(engine::Vec3 g);

  engine::InputState input_;
  GameSettingMgr* settings_ = nullptr;
};

}  // namespace testing_support
