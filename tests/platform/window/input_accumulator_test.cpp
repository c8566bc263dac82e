// Input folding shared by the window backends: pointer presses shorter than a
// frame, touch phases and ids, the first touch driving the pointer, one-frame
// keys and the simulated tilt.
#include "platform/window/input_accumulator.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

const TouchPoint* Touch(const InputState& s, int id) {
  for (const auto& t : s.touches)
    if (t.finger_id == id) return &t;
  return nullptr;
}

TEST(InputAccumulator, ClickInsideOneFrameIsHeldForThatFrame) {
  InputAccumulator acc;
  acc.PointerDown({10, 20}, 1.0);
  acc.PointerUp({12, 21}, 1.001);
  const InputState& a = acc.EndFrame();
  EXPECT_TRUE(a.pointer_down);
  EXPECT_EQ(a.pointer_position, Vec2(12, 21));
  EXPECT_DOUBLE_EQ(a.event_time, 1.001);
  EXPECT_FALSE(acc.EndFrame().pointer_down);

  // A normal press: down across frames, moves tracked, released in the frame it lifts.
  acc.PointerDown({1, 1}, 2.0);
  EXPECT_TRUE(acc.EndFrame().pointer_down);
  acc.PointerMove({5, 6}, 2.1);
  EXPECT_EQ(acc.EndFrame().pointer_position, Vec2(5, 6));
  acc.PointerUp({5, 6}, 2.2);
  EXPECT_FALSE(acc.EndFrame().pointer_down);
}

TEST(InputAccumulator, PressAfterAReleaseInOneFrameComesInTheNextFrame) {
  // A slow frame gathers the lift of one tap and the landing of the next: both must be seen.
  struct Case {
    const char* name;
    bool touch;
    bool lifted_again;  // the second tap also ends inside the slow frame
  };
  for (const Case& c : {Case{"mouse", false, false}, Case{"touch", true, false}, Case{"mouse, short tap", false, true},
                        Case{"touch, short tap", true, true}}) {
    SCOPED_TRACE(c.name);
    InputAccumulator acc;
    auto down = [&](Vec2 p, int64_t finger) { c.touch ? acc.FingerDown(finger, p, 0) : acc.PointerDown(p, 0); };
    auto up = [&](Vec2 p, int64_t finger) { c.touch ? acc.FingerUp(finger, p, 0) : acc.PointerUp(p, 0); };
    down({10, 10}, 1);
    EXPECT_TRUE(acc.EndFrame().pointer_down);
    up({10, 10}, 1);
    down({200, 300}, 2);
    if (c.lifted_again) up({200, 300}, 2);
    EXPECT_TRUE(acc.has_deferred_press());
    const InputState& released = acc.EndFrame();
    EXPECT_FALSE(released.pointer_down);
    EXPECT_EQ(released.pointer_position, Vec2(10, 10));
    EXPECT_FALSE(acc.has_deferred_press());
    const InputState& pressed = acc.EndFrame();
    EXPECT_TRUE(pressed.pointer_down);
    EXPECT_EQ(pressed.pointer_position, Vec2(200, 300));
    EXPECT_EQ(acc.EndFrame().pointer_down, !c.lifted_again);
  }
}

TEST(InputAccumulator, TouchPhasesAcrossFrames) {
  InputAccumulator acc;
  acc.FingerDown(777, {100, 100}, 0);
  const InputState& f1 = acc.EndFrame();
  ASSERT_EQ(f1.touches.size(), 1u);
  EXPECT_EQ(f1.touches[0].finger_id, 0);
  EXPECT_EQ(f1.touches[0].phase, TouchPhase::Began);

  EXPECT_EQ(acc.EndFrame().touches[0].phase, TouchPhase::Stationary);

  acc.FingerMove(777, {110, 95}, 0);
  acc.FingerMove(777, {130, 90}, 0);
  const InputState& f3 = acc.EndFrame();
  EXPECT_EQ(f3.touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(f3.touches[0].delta, Vec2(30, -10));
  EXPECT_EQ(f3.touches[0].position, Vec2(130, 90));

  acc.FingerUp(777, {131, 90}, 0);
  const InputState& f4 = acc.EndFrame();
  EXPECT_EQ(f4.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(acc.EndFrame().touches.empty());

  // Down and up inside one frame: Began, then Ended a frame later.
  acc.FingerDown(5, {1, 1}, 0);
  acc.FingerUp(5, {1, 1}, 0);
  EXPECT_EQ(acc.EndFrame().touches.at(0).phase, TouchPhase::Began);
  EXPECT_EQ(acc.EndFrame().touches.at(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(acc.EndFrame().touches.empty());

  // Cancel turns every active touch Canceled.
  acc.FingerDown(8, {1, 1}, 0);
  acc.EndFrame();
  acc.CancelTouches(0);
  const InputState& c = acc.EndFrame();
  EXPECT_EQ(c.touches.at(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(c.pointer_down);
}

TEST(InputAccumulator, FingerIdsAreSmallestFreeIntsReusedOnlyAfterTheTouchIsGone) {
  InputAccumulator acc;
  acc.FingerDown(0x7000000000, {0, 0}, 0);
  acc.FingerDown(-3, {0, 0}, 0);
  acc.FingerDown(42, {0, 0}, 0);
  acc.EndFrame();
  acc.FingerUp(-3, {0, 0}, 0);
  acc.FingerDown(99, {0, 0}, 0);  // id 1 is still reported Ended this frame
  const InputState& s = acc.EndFrame();
  EXPECT_EQ(Touch(s, 1)->phase, TouchPhase::Ended);
  EXPECT_EQ(Touch(s, 3)->phase, TouchPhase::Began);
  acc.FingerDown(100, {0, 0}, 0);
  EXPECT_EQ(Touch(acc.EndFrame(), 1)->phase, TouchPhase::Began);
}

TEST(InputAccumulator, FirstTouchDrivesThePointerUntilItLifts) {
  InputAccumulator acc;
  acc.FingerDown(1, {10, 10}, 0);
  acc.FingerDown(2, {300, 300}, 0);
  const InputState& a = acc.EndFrame();
  EXPECT_TRUE(a.pointer_down);
  EXPECT_EQ(a.pointer_position, Vec2(10, 10));

  acc.FingerMove(2, {310, 310}, 0);
  acc.FingerMove(1, {20, 15}, 0);
  acc.PointerMove({500, 500}, 0);  // the mouse does not steal a touch-driven pointer
  EXPECT_EQ(acc.EndFrame().pointer_position, Vec2(20, 15));

  acc.FingerUp(1, {20, 15}, 0);
  EXPECT_FALSE(acc.EndFrame().pointer_down);
  acc.FingerMove(2, {320, 320}, 0);  // the second touch never takes over
  const InputState& d = acc.EndFrame();
  EXPECT_FALSE(d.pointer_down);
  EXPECT_EQ(d.pointer_position, Vec2(20, 15));

  acc.FingerUp(2, {320, 320}, 0);
  acc.EndFrame();
  acc.FingerDown(3, {50, 60}, 0);  // with no touch down, a new first touch drives it again
  EXPECT_TRUE(acc.EndFrame().pointer_down);
}

TEST(InputAccumulator, OneFrameKeysScrollAndStickyQuit) {
  InputAccumulator acc;
  acc.Back(0);
  acc.Scroll(1.5f, 0);
  acc.Scroll(-0.5f, 0);
  acc.Quit(0);
  const InputState& a = acc.EndFrame();
  EXPECT_TRUE(a.back_pressed);
  EXPECT_FLOAT_EQ(a.scroll_delta, 1.0f);
  EXPECT_TRUE(a.quit_requested);
  const InputState& b = acc.EndFrame();
  EXPECT_FALSE(b.back_pressed);
  EXPECT_EQ(b.scroll_delta, 0.0f);
  EXPECT_TRUE(b.quit_requested);
}

TEST(InputAccumulator, TiltPosesAndSimulation) {
  struct Case {
    float roll, pitch;
    Vec3 g;
  };
  for (const Case& c : {Case{0, 0, {0, -1, 0}}, Case{0, 90, {0, 0, -1}}, Case{90, 0, {1, 0, 0}},
                        Case{-90, 0, {-1, 0, 0}}, Case{0, -90, {0, 0, 1}}}) {
    Vec3 g = TiltToAcceleration(c.roll, c.pitch);
    EXPECT_LT(glm::length(g - c.g), 1e-5f) << c.roll << " " << c.pitch;
  }
  InputAccumulator acc;
  EXPECT_EQ(acc.EndFrame().acceleration, Vec3(0, -1, 0));
  acc.StepSimulatedTilt(1, 0, 0.5f);  // 45 degrees right side down
  Vec3 g = acc.EndFrame().acceleration;
  EXPECT_NEAR(g.x, std::sin(45 * kDeg2Rad), 1e-5f);
  EXPECT_NEAR(glm::length(g), 1.0f, 1e-5f);
  for (int i = 0; i < 10; ++i) acc.StepSimulatedTilt(1, 0, 0.5f);
  EXPECT_FLOAT_EQ(acc.simulated_tilt().x, 80.0f);  // capped
  for (int i = 0; i < 10; ++i) acc.StepSimulatedTilt(0, 0, 0.5f);
  EXPECT_FLOAT_EQ(acc.simulated_tilt().x, 0.0f);  // back upright when released
}

}  // namespace
}  // namespace engine
