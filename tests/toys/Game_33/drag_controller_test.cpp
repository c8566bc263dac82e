// Trash throw on its real scene: swipes and taps, frames at 60 fps through
// the 3D physics, then throw speeds, landings, the score, the bin's emptying
// and jump, and the pool asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_33/drag_controller.hpp"
#include "toys/Game_33/obj_drag.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;
using Game_33::DragController;
using Game_33::ObjDrag;

// Plays the trash toy through simulated fingers and physics time, then reads the result back from
// the controller singleton and the balls found in the world. SetUp loads the scene anew for each
// test and stores the controller; swipes and taps create balls, and Advance lets them fly, land or
// expire before anything is asserted. A throw shows up in a ball's velocity after a physics step,
// so speeds are read after a short Advance. Landed balls and misses both end in the controller's
// pool, which later throws draw on.
class TrashTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(33);
    controller_ = DragController::Instance();
    ASSERT_NE(controller_, nullptr);
  }
  // A swipe of `frames` frames from `from` by `by` pixels, released at its end.
  void Swipe(Vec2 from, Vec2 by, int frames = 6) {
    PointerDown(from);
    Drag(from, from + by, frames);
    PointerUp();
  }
  std::vector<ObjDrag*> Balls() { return world().FindObjectsOfType<ObjDrag>(); }
  // Takes the last ball the world lists, so it stands for the latest throw only while that list
  // runs from oldest to newest. Gives null when there is no active ball.
  ObjDrag* Newest() {
    auto all = Balls();
    return all.empty() ? nullptr : all.back();
  }
  // The bin set down right under the camera, so a tap's ball drops straight into it.
  void BinUnderCamera() {
    const Vec3 eye = engine::Camera::main()->transform()->position();
    controller_->bin()->SetPosition({eye.x, 0, eye.z});
  }
  // The source is checked as well as the clip, so a sound played by some other object is not
  // counted.
  size_t Plays(const std::string& clip) {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.source == "TrashToy" && p.clip == clip;
    return n;
  }

  DragController* controller_ = nullptr;
};

TEST_F(TrashTest, LongerSwipesThrowHarderInTheSwipesDirection) {
  Swipe({360, 200}, {0, 200});
  Advance(0.05f);  // a physics step carries the push
  const Vec3 short_v = Newest()->body()->velocity();
  Swipe({360, 200}, {150, 400});
  Advance(0.05f);
  const Vec3 long_v = Newest()->body()->velocity();
  EXPECT_NEAR(short_v.x, 0, 1e-3f);
  EXPECT_GT(short_v.z, 3.0f) << "screen up throws away from the camera";
  const Vec2 flat_short(short_v.x, short_v.z), flat_long(long_v.x, long_v.z);
  // Speed follows the raw swipe length: sqrt(150² + 400²) = 427.2 pixels against 200 gives a ratio
  // of about 2.14. Measured after the sideways cut it would be about 2.06, outside the tolerance.
  EXPECT_NEAR(glm::length(flat_long) / glm::length(flat_short), std::sqrt(150.0f * 150 + 400 * 400) / 200, 0.02f);
  // The cut turns the throw without slowing it: 150 / 1.5 = 100 sideways against 400 forward, so x
  // / z is 0.25.
  EXPECT_NEAR(long_v.x / long_v.z, (150 / 1.5f) / 400, 0.01f) << "sideways part reduced by 1.5";
  EXPECT_EQ(Plays("paper_throw"), 2u);
  EXPECT_EQ(engine::device::RecordedVibrations().size(), 2u);
  // Ties these field names to the scene dump; renaming one in the toy makes this loop fail.
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"objDrag", "E_OnDragTrue", "numberGarbage", "listObjDrag", "tranXotRac", "listPosRandom",
                            "nowPosTrans", "timeDrag", "objPool", "isOn"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

TEST_F(TrashTest, HeldPressThrowsNothingAndATapDropsABallWithoutPush) {
  PointerDown({360, 300});
  // Holding past timeDrag cancels the throw. The limit is read from the controller, so the test
  // follows a change of its value.
  Advance(controller_->timeDrag + 0.05f);
  PointerUp();
  EXPECT_TRUE(Balls().empty());
  Tap({360, 300});
  ASSERT_EQ(Balls().size(), 1u);
  Advance(0.05f);
  const Vec3 v = Newest()->body()->velocity();
  EXPECT_EQ(Vec2(v.x, v.z), Vec2(0));
  EXPECT_LT(v.y, 0) << "it just drops from the camera";
}

TEST_F(TrashTest, BallsInTheBinScoreAndTheFifthEmptiesItAndMovesIt) {
  settings().SetIsSoundOn(false);
  for (int i = 1; i <= 4; ++i) {
    // The bin is put back before each tap, since the drop has to end in it whichever place it held
    // before.
    BinUnderCamera();
    Tap({360, 300});
    Advance(1.2f);
    ASSERT_EQ(controller_->number_landed(), i);
    EXPECT_EQ(controller_->NumberGarbage(), i);
    EXPECT_TRUE(Newest()->landed());
  }
  EXPECT_EQ(controller_->counter()->text(), "4");
  // With the 1.2 s above, even the newest ball is now 4.7 s old, past the age at which a miss has
  // shrunk away.
  Advance(3.5f);  // landed balls stay: their vanish routine was stopped
  EXPECT_EQ(controller_->listObjDrag.size(), 4u);
  for (ObjDrag* b : Balls()) EXPECT_TRUE(b->game_object()->active_self());
  BinUnderCamera();
  Tap({360, 300});
  Advance(1.2f);
  // The two counts part here: number_landed runs on to 5, while NumberGarbage starts again from 0
  // once the bin is emptied.
  EXPECT_EQ(controller_->number_landed(), 5);
  EXPECT_EQ(controller_->NumberGarbage(), 0);
  EXPECT_TRUE(controller_->listObjDrag.empty());
  EXPECT_EQ(controller_->pool().size(), 5u);
  for (const auto& ball : controller_->pool()) EXPECT_FALSE(ball->active_self());
  const Vec3 bin = controller_->bin()->position();
  EXPECT_EQ(bin, controller_->bin_spot()->position()) << "the bin jumped onto one of its spots";
  EXPECT_EQ(Plays("bin_land"), 0u) << "sound is off";
  // The next throw reuses the oldest pooled ball at scale 0.7.
  engine::GameObject* oldest = controller_->pool().front().get();
  Tap({360, 300});
  EXPECT_TRUE(oldest->active_self());
  EXPECT_EQ(oldest->transform()->local_scale(), Vec3(0.7f));
  EXPECT_EQ(controller_->pool().size(), 4u);
}

TEST_F(TrashTest, AMissShrinksAwayAfterFourSecondsIntoThePool) {
  Swipe({100, 100}, {-250, 40});  // off to the left, far from any spot
  // Keep the pointer: once the ball is inactive, Newest() no longer finds it.
  ObjDrag* ball = Newest();
  Advance(3.9f);
  EXPECT_FALSE(ball->landed());
  EXPECT_FLOAT_EQ(ball->transform()->local_scale().x, 0.7f);
  // About 4.25 s after the throw, which falls inside the shrinking: already smaller than 0.7, not
  // yet pooled.
  Advance(0.35f);
  EXPECT_LT(ball->transform()->local_scale().x, 0.6f);
  EXPECT_TRUE(ball->game_object()->active_self());
  Advance(0.3f);
  EXPECT_FALSE(ball->game_object()->active_self());
  ASSERT_EQ(controller_->pool().size(), 1u);
  EXPECT_EQ(controller_->pool()[0].get(), ball->game_object());
  EXPECT_EQ(controller_->number_landed(), 0);
}

TEST_F(TrashTest, EnteringTheBinTwiceCountsOnce) {
  Tap({360, 300});
  ObjDrag* ball = Newest();
  engine::Collider* inside = world().Find("Catch")->GetComponent<engine::Collider>();
  // The trigger is called by hand, because a drop through physics would not reliably enter the bin
  // twice. The second call must change neither the count nor the sounds.
  ball->OnTriggerEnter(inside);
  ball->OnTriggerEnter(inside);
  EXPECT_EQ(controller_->number_landed(), 1);
  EXPECT_EQ(Plays("bin_land"), 1u);
  ball->OnTriggerEnter(world().Find("Floor")->GetComponent<engine::Collider>());
  EXPECT_EQ(controller_->number_landed(), 1) << "only the tagged bin counts";
}

}  // namespace
