// Every registered toy opens, takes a few touches, closes and opens again
// without an error line: the smoke test a user's first minute would be.
#include "core/settings/game_setting_mgr.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/event_system.hpp"
#include "support/toys/toy_fixture.hpp"

#include <gtest/gtest.h>

namespace {

class EveryToyTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();
  }
};

TEST_F(EveryToyTest, OpensPlaysAndReopensWithoutErrors) {
  int toys = 0;
  for (const engine::SceneInfo* info : engine::SceneRegistry::All()) {
    if (info->index < 2) continue;
    ++toys;
    SCOPED_TRACE(info->name);
    for (int visit = 0; visit < 2; ++visit) {
      LoadToy(info->index);
      Advance(0.5f);
      Tap({360, 640});
      Drag({200, 500}, {520, 800}, 10);
      PointerUp();
      Touches({{0, engine::TouchPhase::Began, {300, 600}}});
      Touches({{0, engine::TouchPhase::Moved, {340, 640}}});
      Touches({{0, engine::TouchPhase::Ended, {340, 640}}});
      Advance(1.0f);
    }
    for (const auto& line : log_->lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    log_->Clear();
  }
  EXPECT_GE(toys, 7);
}

// The same play with the Sound button off, and with it turned off in the middle of play: not a sample is heard.
TEST_F(EveryToyTest, NothingIsHeardWhileSoundIsOff) {
  auto play = [&] {
    Tap({360, 640});
    Tap({250, 450});
    Drag({200, 500}, {520, 800}, 10);
    PointerUp();
    Touches({{0, engine::TouchPhase::Began, {300, 600}}, {1, engine::TouchPhase::Began, {420, 760}}});
    Touches({{0, engine::TouchPhase::Moved, {340, 640}}, {1, engine::TouchPhase::Moved, {400, 720}}});
    Touches({{0, engine::TouchPhase::Ended, {340, 640}}, {1, engine::TouchPhase::Ended, {400, 720}}});
    Advance(1.0f);
  };
  for (const engine::SceneInfo* info : engine::SceneRegistry::All()) {
    if (info->index < 2) continue;
    SCOPED_TRACE(info->name);
    settings().SetIsSoundOn(false);
    LoadToy(info->index);
    audio().ResetPeak();
    Advance(0.5f);
    play();
    EXPECT_EQ(audio().peak_since_reset(), 0.0f) << "sound was off from the start";

    settings().SetIsSoundOn(true);
    LoadToy(info->index);
    Advance(0.5f);
    play();
    settings().SetIsSoundOn(false);
    Advance(0.1f);  // voices already playing fade out over a few milliseconds
    audio().ResetPeak();
    play();
    EXPECT_EQ(audio().peak_since_reset(), 0.0f) << "sound was switched off during play";
    settings().SetIsSoundOn(true);
  }
}

}  // namespace
