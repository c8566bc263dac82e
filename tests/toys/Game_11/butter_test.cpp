// Butter toy on its real scene: fingers through `touches`, frames at 60 fps,
// then the pats' pictures, the counters, the squish sounds, the buzzes and
// the reset asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_11/butter.hpp"
#include "toys/Game_11/butter_controller.hpp"
#include "toys/Game_11/butter_pictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::TouchPhase;
using engine::TouchPoint;
using engine::Vec2;
using Game_11::Butter;
using Game_11::ButterController;

class ButterTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(11);
    controller_ = ButterController::Instance();
    ASSERT_NE(controller_, nullptr);
  }
  Butter* pat(int r, int c) {
    engine::GameObject* go = world().Find("Butter_" + std::to_string(r) + "_" + std::to_string(c));
    return go ? go->GetComponent<Butter>() : nullptr;
  }
  Vec2 at(int r, int c) { return ScreenPointOf("Butter_" + std::to_string(r) + "_" + std::to_string(c)); }
  int squashed() {
    int n = 0;
    for (Butter* b : world().FindObjectsOfType<Butter>()) n += b->_butterData.isHit();
    return n;
  }
  static bool Shows(const Butter* b, const std::vector<engine::TexturePtr>& set) {
    const auto& sprite = b->_butterData._spriteRenderer->sprite;
    return std::find(set.begin(), set.end(), sprite) != set.end();
  }
  size_t squishes() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip.rfind("butter_squish_", 0) == 0;
    return n;
  }
  size_t buzzes() { return engine::device::RecordedVibrations().size(); }

  ButterController* controller_ = nullptr;
};

TEST_F(ButterTest, TheBoardStartsWholeWithACounterAtZero) {
  ASSERT_EQ(world().FindObjectsOfType<Butter>().size(), 24u);
  EXPECT_EQ(controller_->Number_Total(), 24);
  EXPECT_EQ(controller_->NumberAll(), 0);
  EXPECT_EQ(controller_->_txtShow->text(), "0");
  for (Butter* b : world().FindObjectsOfType<Butter>()) EXPECT_TRUE(Shows(b, Game_11::WholePatPictures()));
}

TEST_F(ButterTest, EveryFingerSquashesWhatItTouchesOrSlidesOverAndEachPatCountsOnce) {
  // Two fingers land on two pats in the same frame: two squashes, two sounds, two buzzes.
  Touches({{0, TouchPhase::Began, at(0, 0), {}}, {1, TouchPhase::Began, at(5, 3), {}}});
  EXPECT_TRUE(pat(0, 0)->_butterData.isHit());
  EXPECT_TRUE(pat(5, 3)->_butterData.isHit());
  EXPECT_TRUE(Shows(pat(0, 0), Game_11::SquashedPatPictures()));
  EXPECT_EQ(squishes(), 2u);
  EXPECT_EQ(buzzes(), 2u);
  EXPECT_EQ(controller_->NumberAll(), 2);
  EXPECT_EQ(controller_->_txtShow->text(), "2");
  EXPECT_EQ(controller_->Number_Total(), 22);
  // Resting still does nothing more.
  Touches({{0, TouchPhase::Stationary, at(0, 0), {}}, {1, TouchPhase::Stationary, at(5, 3), {}}});
  EXPECT_EQ(controller_->NumberAll(), 2);
  // Finger 0 slides along row 0 in one quick move (the whole row in one frame): every pat it passes squashes,
  // the one it started on does not count again.
  Touches({{0, TouchPhase::Moved, at(0, 3), {}}, {1, TouchPhase::Stationary, at(5, 3), {}}});
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(pat(0, c)->_butterData.isHit()) << c;
  EXPECT_FALSE(pat(1, 0)->_butterData.isHit());
  EXPECT_EQ(controller_->NumberAll(), 5);
  EXPECT_EQ(squishes(), 5u);
  EXPECT_EQ(squashed(), 5);
  // Sound and vibration off: still squashed and counted, silent and still.
  settings().SetIsSoundOn(false);
  settings().SetIsVibration(false);
  Touches({{0, TouchPhase::Ended, at(0, 3), {}}, {1, TouchPhase::Ended, at(5, 3), {}}});
  Touches({{2, TouchPhase::Began, at(3, 1), {}}});
  EXPECT_TRUE(pat(3, 1)->_butterData.isHit());
  EXPECT_EQ(squishes(), 5u);
  EXPECT_EQ(buzzes(), 5u);
  EXPECT_EQ(controller_->NumberAll(), 6);
}

TEST_F(ButterTest, AllPatsComeBackWithFreshPictures1sAfterTheLast) {
  // Row by row with one finger each frame; the last pat squashed at t0.
  int id = 0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c) Touches({{id++, TouchPhase::Began, at(r, c), {}}});
  EXPECT_EQ(squashed(), 24);
  EXPECT_EQ(controller_->Number_Total(), 0);
  // During the wait the squashed pats cannot be squashed again.
  Touches({{id++, TouchPhase::Began, at(2, 2), {}}});
  EXPECT_EQ(controller_->NumberAll(), 24);
  Advance(0.9f);
  EXPECT_EQ(squashed(), 24) << "not before 1 s";
  Advance(0.15f);
  EXPECT_EQ(squashed(), 0);
  EXPECT_EQ(controller_->Number_Total(), 24);
  EXPECT_EQ(controller_->NumberAll(), 24) << "the count keeps growing across resets";
  for (Butter* b : world().FindObjectsOfType<Butter>()) EXPECT_TRUE(Shows(b, Game_11::WholePatPictures()));
  // Whole again: a touch squashes and counts.
  Touches({{id++, TouchPhase::Began, at(2, 2), {}}});
  EXPECT_EQ(controller_->NumberAll(), 25);
}

TEST_F(ButterTest, AMouseSquashesAndMissesChangeNothing) {
  PointerDown(at(4, 1));
  EXPECT_TRUE(pat(4, 1)->_butterData.isHit());
  PointerMove(at(4, 2));
  EXPECT_TRUE(pat(4, 2)->_butterData.isHit());
  PointerUp();
  PointerDown(Vec2(20, 20));  // the table beside the board
  PointerUp();
  EXPECT_EQ(controller_->NumberAll(), 2);
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"audioClips", "_layerCheck", "_rangeCheck", "_mainCamera", "_audioSource", "butterLines",
                            "rayhit_", "ray_", "_txtShow", "numberAll", "number_Total", "butters", "_butterData",
                            "isHit_", "m_SpriteStart", "m_SpriteEnd", "_spriteRenderer"})
    EXPECT_NE(dump.find('"' + std::string(field) + '"'), std::string::npos) << field;
}

}  // namespace
