// Ball table on its real scene: tilt, presses and drags where the balls are
// drawn, frames at 60 fps through the 2D physics world, then wall places,
// ball motion, fling velocities and knock sounds asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_15/ball.hpp"
#include "toys/Game_15/ball_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;
using Game_15::Ball;
using Game_15::BallController;

// Runs the ball table through the real physics scene, steering it by tilt and pointer and reading
// back ball positions, velocities and knock sounds. Motion tests compare the average position or
// count balls, because collisions make single paths hard to predict. Dragging is checked in screen
// pixels and flings in world velocity, while the knock threshold is tested by calling the
// collision handler directly.
class BallTableTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    // Set before loading, so no sideways pull acts on the balls from the first frame on.
    Tilt({0, 0, -1});  // lying flat
    LoadToy(15);
    controller_ = BallController::Instance();
    ASSERT_NE(controller_, nullptr);
  }
  size_t Knocks() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.source == "BallTable" && p.clip == "ball_knock";
    return n;
  }
  // Divides by the number of balls, so the table must hold at least one.
  Vec2 Mean() {
    Vec2 m(0);
    for (Ball* b : controller_->balls()) m += Vec2(b->transform()->position());
    return m / static_cast<float>(controller_->balls().size());
  }
  Vec2 ScreenOf(Ball* b) {
    Vec3 p = engine::Camera::main()->WorldToScreenPoint(b->transform()->position());
    return {p.x, p.y};
  }

  BallController* controller_ = nullptr;
};

TEST_F(BallTableTest, WallsAreFittedToTheScreenEdges) {
  engine::Camera* cam = engine::Camera::main();
  // The screen is 720 by 1280 pixels, and each wall is expected one world unit outside its edge:
  // if the left edge maps to x = -3, the wall sits at -4.
  const Vec3 low = cam->ScreenToWorldPoint({0, 0, 0}), high = cam->ScreenToWorldPoint({720, 1280, 0});
  const auto& b = controller_->border();
  EXPECT_NEAR(b.m_border_Left->position().x, low.x - 1, 1e-3f);
  EXPECT_NEAR(b.m_border_Right->position().x, high.x + 1, 1e-3f);
  EXPECT_NEAR(b.m_border_Bot->position().y, low.y - 1, 1e-3f);
  EXPECT_NEAR(b.m_border_Top->position().y, high.y + 1, 1e-3f);
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"_border", "m_border_Top", "_balls", "_accelerometer", "nowObjectMove", "previousPos",
                            "_rigid", "ballController", "gameobj"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

TEST_F(BallTableTest, TiltRollsEveryBallTowardsTheLowSideAndFlatLeavesThemStill) {
  const Vec2 start = Mean();
  Advance(0.5f);
  EXPECT_LT(glm::length(Mean() - start), 0.05f) << "flat: no pull";
  Tilt({0.8f, -0.3f, -0.5f});
  Advance(0.8f);
  int rolling_right = 0;
  // Each comparison adds 0 or 1, so this counts the balls moving right faster than 0.5.
  for (Ball* b : controller_->balls()) rolling_right += b->body()->velocity().x > 0.5f;
  EXPECT_GE(rolling_right, 8) << "all but those already against the right wall";
  const Vec2 right = Mean();
  EXPECT_GT(right.x, start.x + 1.0f);
  Tilt({-0.8f, 0, -0.5f});
  Advance(2.0f);
  EXPECT_LT(Mean().x, right.x - 1.5f);
  // However hard the tilt, the walls keep every ball on the screen.
  Tilt({-1, -1, 0});
  Advance(2.0f);
  // The tilt pulls left and down, so only the left and bottom edges are checked, using ball
  // centres.
  for (Ball* b : controller_->balls()) {
    const Vec2 p = ScreenOf(b);
    EXPECT_GE(p.x, 0);
    EXPECT_GE(p.y, 0);
  }
  EXPECT_GT(Knocks(), 0u) << "balls piling into a corner knock";
}

TEST_F(BallTableTest, DraggedBallFollowsWithALagAndAFlingKeepsTheFingersSpeed) {
  Ball* ball = controller_->balls()[3];
  const Vec2 at = ScreenOf(ball);
  PointerDown(at);
  EXPECT_EQ(controller_->held(), ball->transform());
  const Vec2 to = at + Vec2(120, 0);
  PointerMove(to);
  Frame();
  EXPECT_GT(ScreenOf(ball).x, at.x + 1);
  // The finger jumped 120 pixels, so the ball must have moved more than 1 pixel but less than 60.
  EXPECT_LT(ScreenOf(ball).x, to.x - 60) << "it lags behind the finger";
  PointerMove(to + Vec2(0, 12));
  // Written directly instead of through PointerMove, so this last movement and the release are
  // seen together. From to + (0, 12) to to + (9, 27) is a step of (9, 15), the exact velocity
  // expected below.
  input_.pointer_position = to + Vec2(9, 12 + 15);
  PointerUp();
  EXPECT_EQ(controller_->held(), nullptr);
  EXPECT_EQ(ball->body()->velocity(), Vec2(9, 15)) << "the finger's last frame, pixels as units per second";
  // Releasing without moving in the last frame leaves the ball still.
  Ball* other = controller_->balls()[6];
  PointerDown(ScreenOf(other));
  // A frame with the finger at rest makes the last movement zero, which is what the release turns
  // into velocity.
  Frame();
  PointerUp();
  EXPECT_EQ(other->body()->velocity(), Vec2(0));
}

TEST_F(BallTableTest, PressOnTheBareTrayGrabsNothing) {
  PointerDown({40, 1240});
  EXPECT_EQ(controller_->held(), nullptr);
  PointerUp();
}

TEST_F(BallTableTest, OnlyKnocksFasterThanFiveClickAndOnlyWithSoundOn) {
  Ball* ball = controller_->balls()[0];
  struct Case {
    float speed;
    bool sound;
    size_t knocks;
  };
  // The limit is strict: 5.0 stays silent and 5.1 knocks once. The 9.0 case is fast enough, so
  // only the sound setting can silence it.
  for (const Case& c : {Case{5.0f, true, 0}, Case{5.1f, true, 1}, Case{9.0f, false, 0}}) {
    SCOPED_TRACE(c.speed);
    settings().SetIsSoundOn(c.sound);
    audio().ClearPlays();
    engine::Collision2D hit;
    // The direction (0.6, 0.8) has length 1, so the impact speed equals c.speed and neither axis
    // alone reaches it.
    hit.relative_velocity = Vec2(0.6f, 0.8f) * c.speed;
    ball->OnCollisionEnter2D(hit);
    EXPECT_EQ(Knocks(), c.knocks);
  }
}

}  // namespace
