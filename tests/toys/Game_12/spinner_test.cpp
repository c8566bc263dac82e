// Spinner on its real scene: presses on the arms and the centre cap where
// they are drawn, circular drags at 60 fps, then speed, direction, the body's
// turn and the carried position asserted.
#include "support/toys/toy_fixture.hpp"

#include "platform/device/device_services.hpp"
#include "platform/engine/screen.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_12/spinner_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec2;
using engine::Vec3;
using Game_12::SpinnerController;

constexpr float kPi = 3.14159265358979f;

class SpinnerTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(12);
    engine::GameObject* root = world().Find("Spinner");
    ASSERT_NE(root, nullptr);
    spinner_ = root->GetComponent<SpinnerController>();
    ASSERT_NE(spinner_, nullptr);
  }

  Vec2 Center() { return ScreenPointOf("Spinner"); }
  Vec2 OnCircle(float radius, float degrees) {
    float a = degrees * kPi / 180;
    return Center() + radius * Vec2(std::cos(a), std::sin(a));
  }
  // Press at `from_deg` on a circle round the spinner's centre and sweep `sweep_deg` in `steps`
  // frames (counter-clockwise for positive sweeps), then release.
  void Flick(float from_deg, float sweep_deg, int steps, float radius = 190) {
    const Vec2 c = Center();
    auto at = [&](float deg) {
      float a = deg * kPi / 180;
      return c + radius * Vec2(std::cos(a), std::sin(a));
    };
    PointerDown(at(from_deg));
    for (int i = 1; i <= steps; ++i) PointerMove(at(from_deg + sweep_deg * static_cast<float>(i) / steps));
    PointerUp();
  }
  // Speed expected after a flick: the mean angular speed over the held frames (the press frame and
  // each move), lowered once by the release frame's slow-down.
  static float FlickSpeed(float sweep_deg, int steps) {
    return SpinnerController::Spin(std::abs(sweep_deg) / ((steps + 1) / 60.0f), 1.0f / 60.0f).speed;
  }
  // The body's turn over one frame of `dt`, signed about its local z axis (degrees).
  float TurnOfOneFrame(float dt) {
    const engine::Quat before = body()->local_rotation();
    Frame(dt);
    const engine::Quat delta = glm::inverse(before) * body()->local_rotation();
    const float angle = engine::math::Angle(before, body()->local_rotation());
    return delta.z * delta.w >= 0 ? angle : -angle;
  }
  engine::Transform* body() { return spinner_->m_tran_Spinner.get(); }

  SpinnerController* spinner_ = nullptr;
};

TEST_F(SpinnerTest, SceneMapsWorldUnitsToPixelsAndTagsTheCentre) {
  engine::GameObject* cap = world().Find("SpinnerCap");
  ASSERT_NE(cap, nullptr);
  EXPECT_TRUE(cap->CompareTag("Spin"));
  const Vec3 p = body()->position();
  EXPECT_NEAR(Center().x, p.x, 0.01f);
  EXPECT_NEAR(Center().y, p.y, 0.01f);
  EXPECT_EQ(p.z, 0.0f) << "drag vectors stay in the screen plane";
  EXPECT_GT(Center().y, 400);
  EXPECT_LT(Center().y, 880);
  EXPECT_EQ(spinner_->rotate_speed(), 0.0f);
  EXPECT_EQ(spinner_->direction, 1);
}

TEST_F(SpinnerTest, DragSpeedAndDirectionComeFromTheSweptAngle) {
  struct Case {
    float from, sweep;
    int steps, direction;
  };
  for (Case c : {Case{-30, 40, 20, 1}, Case{210, -60, 12, -1}, Case{90, 25, 30, 1}}) {
    SCOPED_TRACE(testing::Message() << "sweep " << c.sweep << " in " << c.steps << " frames");
    Flick(c.from, c.sweep, c.steps);
    EXPECT_EQ(spinner_->direction, c.direction);
    EXPECT_NEAR(spinner_->rotate_speed(), FlickSpeed(c.sweep, c.steps), 0.05f);
    EXPECT_FALSE(spinner_->is_click_spinner());
    EXPECT_EQ(spinner_->angle_rotate(), 0.0f);
    EXPECT_EQ(spinner_->time_click(), 0.0f);
    // Each frame the body turns about its local z, in the drag's direction, by the spin over that frame's time.
    const float speed = spinner_->rotate_speed();
    EXPECT_NEAR(TurnOfOneFrame(1.0f / 60.0f), SpinnerController::Spin(speed, 1.0f / 60.0f).angle * c.direction, 0.01f);
    EXPECT_NEAR(TurnOfOneFrame(1.0f / 60.0f), speed / 60.0f * c.direction, speed / 60.0f * 0.05f);
  }
}

TEST_F(SpinnerTest, FingerOnTheArmsStopsItDeadAndLiftingLeavesItStopped) {
  Flick(-30, 45, 15);
  ASSERT_GT(spinner_->rotate_speed(), 100.0f);
  Advance(0.5f);
  PointerDown(ScreenPointOf("Weight_1"));  // wherever the arm has turned to
  EXPECT_TRUE(spinner_->is_click_spinner());
  EXPECT_EQ(spinner_->rotate_speed(), 0.0f);
  const engine::Quat held = body()->local_rotation();
  Frame();
  PointerUp();
  EXPECT_EQ(spinner_->rotate_speed(), 0.0f);
  EXPECT_EQ(spinner_->direction, 0) << "no angle swept";
  Advance(0.5f);
  EXPECT_LT(engine::math::Angle(body()->local_rotation(), held), 1e-4f);

  // The grip is the disc the arms sweep: a finger landing between two arms stops it too.
  Flick(-30, 45, 15);
  ASSERT_GT(spinner_->rotate_speed(), 100.0f);
  Advance(0.3f);
  const Vec2 arm = ScreenPointOf("Weight_0") - Center();
  const float gap = std::atan2(arm.y, arm.x) * 180 / kPi + 60;
  PointerDown(OnCircle(170, gap));
  EXPECT_TRUE(spinner_->is_click_spinner());
  EXPECT_EQ(spinner_->rotate_speed(), 0.0f);
  PointerUp();
}

TEST_F(SpinnerTest, AFlickSlowsAndComesToRestTheSameWayAtAnyFrameRate) {
  struct Run {
    float seconds_to_rest = 0, total_turn = 0, speed_after_two_seconds = 0;
  };
  auto run = [&](float dt) {
    body()->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    Flick(-30, 60, 11);  // 300 degrees per second
    Run r;
    float t = 0;
    while (spinner_->rotate_speed() > 0 && t < 60) {
      r.total_turn += TurnOfOneFrame(dt);
      t += dt;
      if (r.speed_after_two_seconds == 0 && t >= 2) r.speed_after_two_seconds = spinner_->rotate_speed();
    }
    r.seconds_to_rest = t;
    return r;
  };
  const float start = FlickSpeed(60, 11);
  const Run at60 = run(1.0f / 60.0f);
  EXPECT_GT(at60.seconds_to_rest, 4.0f);
  EXPECT_LT(at60.seconds_to_rest, 12.0f) << "comes to rest in a reasonable time";
  EXPECT_LT(at60.speed_after_two_seconds, start * 0.75f) << "visibly slows";
  for (float dt : {1.0f / 30.0f, 1.0f / 144.0f}) {
    SCOPED_TRACE(dt);
    const Run r = run(dt);
    EXPECT_NEAR(r.seconds_to_rest, at60.seconds_to_rest, 0.1f);
    EXPECT_NEAR(r.total_turn, at60.total_turn, at60.total_turn * 0.02f);
  }
  // At rest it stays put.
  const engine::Quat still = body()->local_rotation();
  Advance(0.5f);
  EXPECT_EQ(body()->local_rotation(), still);
}

TEST_F(SpinnerTest, AFastFlickNeverTurnsFarEnoughInAFrameToLookBackwards) {
  // A whole turn in three frames, both ways: each frame's step stays well under the 60 degrees at
  // which three arms seem to turn backwards, and goes the flick's way.
  for (float sweep : {360.0f, -360.0f}) {
    SCOPED_TRACE(sweep);
    Flick(0, sweep, 3);
    EXPECT_LE(spinner_->rotate_speed(), SpinnerController::kMaxSpeed);
    EXPECT_GT(spinner_->rotate_speed(), 1000.0f);
    for (float dt : {1.0f / 60.0f, 1.0f / 20.0f}) {
      const float step = TurnOfOneFrame(dt);
      EXPECT_GT(step * sweep, 0.0f) << dt;
      EXPECT_LE(std::abs(step), dt < 0.02f ? 25.0f : SpinnerController::kMaxStep + 0.01f) << dt;
    }
  }
}

TEST_F(SpinnerTest, AFlickSpinsItAfterTheWindowGrowsToFullscreen) {
  // The window goes fullscreen after the scene has loaded (F11): a wider and taller screen.
  struct RestoreScreen {
    engine::ScreenState saved = engine::Screen::State();
    ~RestoreScreen() { engine::Screen::State() = saved; }
  } restore;
  engine::Screen::SetDisplaySize(1280, 1440);
  Frame();
  ASSERT_GT(Center().x, 600);  // the camera now draws the spinner elsewhere in pixels
  Flick(-30, 60, 11);
  EXPECT_EQ(spinner_->direction, 1);
  EXPECT_NEAR(spinner_->rotate_speed(), FlickSpeed(60, 11), 3.0f);
  Flick(150, -60, 11);
  EXPECT_EQ(spinner_->direction, -1);
  EXPECT_GT(spinner_->rotate_speed(), 250.0f);
}

TEST_F(SpinnerTest, CentreCapCarriesTheSpinnerWhileItKeepsTurning) {
  Flick(-30, 45, 15);
  const float speed = spinner_->rotate_speed();
  const Vec3 start = world().Find("Spinner")->transform()->position();
  PointerDown(Center());
  EXPECT_TRUE(spinner_->is_click_mid());
  EXPECT_FALSE(spinner_->is_click_spinner());
  const Vec2 goal = Center() + Vec2(-120, 210);
  Drag(Center(), goal, 10);
  const Vec3 now = world().Find("Spinner")->transform()->position();
  EXPECT_NEAR(now.x, goal.x, 0.5f);
  EXPECT_NEAR(now.y, goal.y, 0.5f);
  EXPECT_EQ(now.z, start.z);
  EXPECT_GT(spinner_->rotate_speed(), speed * 0.9f) << "carrying leaves the spin running";
  const engine::Quat before = body()->local_rotation();
  Frame();
  EXPECT_GT(engine::math::Angle(body()->local_rotation(), before), 1.0f);
  PointerUp();
  EXPECT_FALSE(spinner_->is_click_mid());
  EXPECT_EQ(spinner_->direction, 1) << "a release from carrying sets no new spin";
  EXPECT_GT(spinner_->rotate_speed(), 0.0f);

  // The drag is still measured about the spinner's own centre where it now is.
  Flick(200, -50, 10);
  EXPECT_EQ(spinner_->direction, -1);
  EXPECT_NEAR(spinner_->rotate_speed(), FlickSpeed(50, 10), 0.05f);
}

TEST_F(SpinnerTest, PressOnNothingAndASecondFingerGrabNothing) {
  Flick(-30, 30, 10);
  const float speed = spinner_->rotate_speed();
  PointerDown({60, 260});  // background
  EXPECT_FALSE(spinner_->is_click_spinner());
  EXPECT_FALSE(spinner_->is_click_mid());
  PointerUp();
  EXPECT_GT(spinner_->rotate_speed(), speed * 0.97f);

  // First finger on the background, a second one on an arm: only the primary pointer is read.
  Touches({{0, engine::TouchPhase::Began, {60, 260}}});
  Touches({{1, engine::TouchPhase::Began, ScreenPointOf("Weight_0")}});
  Advance(0.1f);
  EXPECT_FALSE(spinner_->is_click_spinner());
  EXPECT_GT(spinner_->rotate_speed(), speed * 0.9f);
  EXPECT_TRUE(engine::device::RecordedVibrations().empty()) << "the spinner never vibrates";
  EXPECT_TRUE(audio().plays().empty()) << "nor makes a sound";
}

}  // namespace
