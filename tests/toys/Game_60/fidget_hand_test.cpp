// Fidget hand on its real scene: flicks, drags and palm waves on the drawn
// fingers at 60 fps, with the mouse and with several touches, and the
// controller that decides nothing.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_60/fidget_finger.hpp"
#include "toys/Game_60/fidget_hand_controller.hpp"
#include "toys/Game_60/hand_flicker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::TouchPhase;
using engine::Vec2;
using Game_60::FidgetFinger;

// Scene object names of the five fingers, for checks that must hold for the whole hand; each must
// exist in the scene, because finger() uses the lookup result unchecked.
const char* kFingers[] = {"Thumb", "IndexFinger", "MiddleFinger", "RingFinger", "LittleFinger"};

// Bend is signed throughout these tests: positive is counter-clockwise, leaning left on screen,
// and negative is clockwise, leaning right.
class FidgetHandTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(60);
  }
  FidgetFinger* finger(const std::string& name) { return world().Find(name)->GetComponent<FidgetFinger>(); }
  // Screen point on a finger's middle joint, `dx` pixels to the side.
  Vec2 On(const std::string& name, float dx = 0) { return ScreenPointOf(name + "_Joint1") + Vec2(dx, 0); }
  // Counts from the start of the recording and is never reset, so expected values within one test
  // are running totals.
  int flicks() {
    int n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "finger_flick" && p.source == "SoundBase";
    return n;
  }
  // Runs up to `seconds`, returning how often the bend changed sign and the largest bend seen.
  std::pair<int, float> Watch(FidgetFinger* f, float seconds) {
    int crossings = 0;
    float largest = 0, last = f->bend();
    // One frame is 1/60 s, so 3.5 seconds runs 210 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frame();
      // Zero is grouped with the negative side, and landing exactly on zero is not counted, so
      // coming to rest adds no crossing. From 5 to -3 counts, from 5 to 0 does not, and from 0 to
      // 4 does.
      if ((last > 0) != (f->bend() > 0) && f->bend() != 0) ++crossings;
      largest = std::max(largest, std::abs(f->bend()));
      last = f->bend();
    }
    return {crossings, largest};
  }
};

TEST_F(FidgetHandTest, AFlickSwingsTheFingerAwayFromTheStruckSideAndItComesToRest) {
  FidgetFinger* f = finger("MiddleFinger");
  Tap(On("MiddleFinger", -8));  // struck on its left
  EXPECT_LT(f->bend_speed(), 0.0f) << "swings right (clockwise)";
  EXPECT_EQ(flicks(), 1);
  EXPECT_EQ(engine::device::RecordedVibrations().size(), 1u);
  auto [crossings, largest] = Watch(f, 3.5f);
  EXPECT_GT(largest, 10.0f);
  EXPECT_GE(crossings, 2) << "wobbles back and forth";
  // An exact comparison: the swing has to end at zero, not merely fade towards it.
  EXPECT_EQ(f->bend(), 0.0f) << "and rests";

  Tap(On("MiddleFinger", 8));  // struck on its right
  EXPECT_GT(f->bend_speed(), 0.0f);
  // The tip leans the way the finger bends: counter-clockwise is to the left on screen.
  const float tip_x = ScreenPointOf("MiddleFinger_Joint2").x;
  Advance(0.1f);
  EXPECT_LT(ScreenPointOf("MiddleFinger_Joint2").x, tip_x);
}

TEST_F(FidgetHandTest, ADraggedFingerBendsTowardsTheTouchThenSpringsBack) {
  FidgetFinger* f = finger("IndexFinger");
  const Vec2 start = On("IndexFinger");
  PointerDown(start);
  EXPECT_TRUE(f->held());
  Drag(start, start + Vec2(260, 0), 20);
  Advance(0.3f);
  EXPECT_LT(f->bend(), -30.0f) << "bent right, towards the touch";
  EXPECT_GE(f->bend(), -f->maxBend - 1e-3f) << "never past its limit";
  // Has to be checked before the release, which plays a flick of its own.
  EXPECT_EQ(flicks(), 0) << "no sound while bending";
  PointerUp();
  EXPECT_FALSE(f->held());
  EXPECT_EQ(flicks(), 1) << "the snap back twangs";
  // The finger is still bent to the negative side here, so the first swing past rest counts as a
  // crossing.
  auto [crossings, largest] = Watch(f, 3.5f);
  EXPECT_GE(crossings, 1) << "swings through its rest";
  EXPECT_EQ(f->bend(), 0.0f);
}

TEST_F(FidgetHandTest, SeveralTouchesFlickSeveralFingersAndThePalmWavesThemAll) {
  Touches({{0, TouchPhase::Began, On("RingFinger", 6)}, {1, TouchPhase::Began, On("LittleFinger", -6)}});
  Touches({{0, TouchPhase::Ended, On("RingFinger", 6)}, {1, TouchPhase::Ended, On("LittleFinger", -6)}});
  EXPECT_GT(finger("RingFinger")->bend_speed(), 0.0f);
  EXPECT_LT(finger("LittleFinger")->bend_speed(), 0.0f);
  EXPECT_EQ(flicks(), 2);
  // Lets both fingers settle, so that a bend seen after the palm touch comes from the wave and not
  // from the earlier flicks.
  Advance(4.0f);

  Touches({{2, TouchPhase::Began, ScreenPointOf("Bubble_5")}});
  Touches({{2, TouchPhase::Ended, ScreenPointOf("Bubble_5")}});
  Advance(0.3f);
  for (const char* name : kFingers) EXPECT_NE(finger(name)->bend(), 0.0f) << name << " joins the wave";
  // Two flicks from before plus one: the wave sounds once for the whole hand, not once per finger.
  EXPECT_EQ(flicks(), 3);
}

TEST_F(FidgetHandTest, TapsBesideTheHandMoveNothingAndTheControllerDecidesNothing) {
  auto* controller = world().Find("FidgetHandController")->GetComponent<Game_60::FidgetHandController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_NE(controller->mainCamera.get(), nullptr);
  Tap({40, 200});
  Tap({680, 1000});
  Advance(0.2f);
  for (const char* name : kFingers) EXPECT_EQ(finger(name)->bend(), 0.0f) << name;
  // Looks at every recorded play, not just the flick clip that flicks() filters for.
  EXPECT_TRUE(audio().plays().empty());
  EXPECT_TRUE(engine::device::RecordedVibrations().empty());

  settings().SetIsSoundOn(false);
  settings().SetIsVibration(false);
  // Struck with no sideways offset, so only the presence of a swing is checked and not its
  // direction.
  Tap(On("Thumb"));
  EXPECT_NE(finger("Thumb")->bend_speed(), 0.0f) << "still flicks in silence";
  // The record was already empty before the switches went off, so this shows that the thumb's
  // flick added nothing.
  EXPECT_TRUE(audio().plays().empty());
  EXPECT_TRUE(engine::device::RecordedVibrations().empty());
}

}  // namespace
