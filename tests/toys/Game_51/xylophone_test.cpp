// The xylophone scene driven by the pointer: taps, holds and slides over the
// real bars, checked against the notes the headless audio heard.
#include "toys/Game_51/xylophone.hpp"
#include "toys/Game_51/xylophone_controller.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/scene/world.hpp"
#include "support/toys/toy_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Presses, drags and lifts a pointer over objects named Bar_0 to Bar_7 and compares the ordered
// list of clips played with the expected tune. The controller's current selection decides what
// sounds: moving to a different bar plays it, staying on the selected one does not, and lifting
// the finger clears the selection. Most tests therefore check sequences within one press rather
// than single hits.
class XylophoneTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(51);
    // Drops anything recorded while the toy loaded, so Notes() starts empty.
    audio().ClearPlays();
  }
  /// Clip names heard so far, in order.
  std::vector<std::string> Notes() {
    std::vector<std::string> out;
    for (const auto& p : audio().plays()) out.push_back(p.clip);
    return out;
  }
  Game_51::XylophoneController* controller() { return world().FindObjectOfType<Game_51::XylophoneController>(); }
  engine::Vec2 Bar(int i) { return ScreenPointOf("Bar_" + std::to_string(i)); }
};

TEST_F(XylophoneTest, SceneHasEightBarsEachWithItsOwnNote) {
  auto bars = world().FindObjectsOfType<Game_51::Xylophone>();
  ASSERT_GE(bars.size(), 8u);
  // Pairs the search order with the bar numbers: the bar found at index i must carry clip xylo_i
  // and the name Bar_i.
  for (size_t i = 0; i < bars.size(); ++i) {
    ASSERT_TRUE(bars[i]->_audioClip) << i;
    EXPECT_EQ(bars[i]->_audioClip->name, "xylo_" + std::to_string(i));
    EXPECT_EQ(bars[i]->game_object()->name(), "Bar_" + std::to_string(i));
    EXPECT_EQ(bars[i]->audioSource.get()->game_object(), bars[i]->game_object());
  }
}

TEST_F(XylophoneTest, HeldFingerPlaysTheBarOnceAndAgainAfterLifting) {
  PointerDown(Bar(3));
  Advance(1.0f);  // held still
  ASSERT_EQ(Notes(), std::vector<std::string>{"xylo_3"});
  EXPECT_EQ(audio().plays()[0].source, "Bar_3");
  EXPECT_EQ(controller()->_currentSelect.get()->game_object()->name(), "Bar_3");
  PointerUp();
  // Clearing the selection on lift is what lets the next press on the same bar sound again.
  EXPECT_EQ(controller()->_currentSelect.get(), nullptr);
  PointerDown(Bar(3));
  PointerUp();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"xylo_3", "xylo_3"}));
  EXPECT_TRUE(engine::device::RecordedVibrations().empty());
}

TEST_F(XylophoneTest, RepeatedStrikesKeepTheBarsTuningAndVaryInLevel) {
  // The order is 2, 5, 2, 5, 2, 5, so plays[i] and plays[i - 2] come from the same bar. Pitch must
  // stay at exactly 1 while the volume differs between those two.
  for (int i = 0; i < 6; ++i) Tap(Bar(i % 2 == 0 ? 2 : 5));
  const auto& plays = audio().plays();
  ASSERT_EQ(plays.size(), 6u);
  for (size_t i = 0; i < plays.size(); ++i) {
    EXPECT_EQ(plays[i].pitch, 1.0f) << i;
    if (i >= 2) {
      EXPECT_NE(plays[i].volume, plays[i - 2].volume) << "the same bar twice in a row sounds the same at " << i;
    }
  }
}

TEST_F(XylophoneTest, SlidingABAPlaysThreeNotes) {
  PointerDown(Bar(2));
  // The press has already played bar 2, so a drag that begins on it adds no second note. Bar 2
  // sounds again at the end because bar 3 took over the selection in between.
  Drag(Bar(2), Bar(3), 12);
  Drag(Bar(3), Bar(2), 12);
  PointerUp();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"xylo_2", "xylo_3", "xylo_2"}));
}

TEST_F(XylophoneTest, GlissandoPlaysEveryBarOnceInOrder) {
  PointerDown(Bar(0));
  // 60 steps over seven gaps between bars give roughly eight steps per bar.
  Drag(Bar(0), Bar(7), 60);
  PointerUp();
  std::vector<std::string> expected;
  for (int i = 0; i < 8; ++i) expected.push_back("xylo_" + std::to_string(i));
  EXPECT_EQ(Notes(), expected);
}

TEST_F(XylophoneTest, LeavingTheBarsAndComingBackDoesNotReplay) {
  engine::Vec2 bar = Bar(4);
  engine::Vec2 outside(bar.x + 340, bar.y);  // beyond the bar's end, over the tablecloth
  ASSERT_GT(outside.x, 0);
  PointerDown(bar);
  // Over the tablecloth no other bar replaces the selection, so bar 4 is still the selected one
  // when the finger returns.
  Drag(bar, outside, 8);
  Drag(outside, bar, 8);
  PointerUp();
  EXPECT_EQ(Notes(), std::vector<std::string>{"xylo_4"});
}

TEST_F(XylophoneTest, BarsWithEqualNamesDoNotRetriggerEachOther) {
  engine::Vec2 a = Bar(5), b = Bar(6);
  // Renamed after both positions were read, because Bar(6) looks the object up by its name. With
  // equal names the slide counts as staying on one bar, so xylo_6 is not heard either.
  world().Find("Bar_6")->SetName("Bar_5");
  PointerDown(a);
  Drag(a, b, 12);
  Drag(b, a, 12);
  PointerUp();
  EXPECT_EQ(Notes(), std::vector<std::string>{"xylo_5"});
}

TEST_F(XylophoneTest, WithSoundOffNothingIsHeardButTheSelectionFollows) {
  settings().SetIsSoundOn(false);
  PointerDown(Bar(1));
  EXPECT_EQ(controller()->_currentSelect.get()->game_object()->name(), "Bar_1");
  Drag(Bar(1), Bar(2), 10);
  EXPECT_EQ(controller()->_currentSelect.get()->game_object()->name(), "Bar_2");
  PointerUp();
  EXPECT_TRUE(audio().plays().empty());
  // Turning sound back on does not play the notes missed meanwhile; the single new tap is the
  // whole list.
  settings().SetIsSoundOn(true);
  Tap(Bar(1));
  EXPECT_EQ(Notes(), std::vector<std::string>{"xylo_1"});
}

}  // namespace
