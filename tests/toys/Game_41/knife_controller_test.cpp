// Fruit knife on its real scene: a held pointer, frames at 60 fps, then cuts,
// released slices, sounds, the camera's offset, the fruit change and the
// counter asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_41/fruit.hpp"
#include "toys/Game_41/knife_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using engine::Vec3;
using Game_41::Fruit;
using Game_41::KnifeController;

// Drives the fruit-cutting toy with held and short presses, then checks what the elapsed time
// leaves behind: the cut count, the slices handed over to physics, the knife and camera positions,
// the sounds and the counter of finished fruits. The event system is added before the toy loads,
// so that a press on an interface element can be kept from cutting. A finished or reset fruit is
// replaced, so now_fruit has to be read again after a change.
class KnifeTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();
    LoadToy(41);
    controller_ = KnifeController::Instance();
    ASSERT_NE(controller_, nullptr);
    ASSERT_NE(controller_->now_fruit(), nullptr);
  }
  size_t Plays(const std::string& clip) {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.source == "KnifeToy" && p.clip == clip;
    return n;
  }
  // A slice's body is kinematic while it is part of the fruit and dynamic once cut, which is how
  // the tests tell the two apart.
  engine::Rigidbody* Body(Fruit* f, int i) { return f->pieceTran[i]->game_object()->GetComponent<engine::Rigidbody>(); }

  KnifeController* controller_ = nullptr;
};

TEST_F(KnifeTest, HeldFingerChopsSliceAfterSliceWithTheCameraFollowing) {
  Fruit* fruit = controller_->now_fruit();
  const Vec3 offset = controller_->range_camera();
  EXPECT_EQ(controller_->camera()->position(), controller_->posCameraStart);
  EXPECT_TRUE(Body(fruit, 0)->is_kinematic());
  const Vec3 first = fruit->pieceTran[0]->position();
  const Vec3 fourth = fruit->pieceTran[3]->position();
  PointerDown({360, 500});
  // The cuts start at 0, 0.2 and 0.4 s. Lifting the finger before 0.6 s keeps a fourth from
  // starting, and the wait that follows lets the third finish and the slices fall.
  Advance(0.56f);  // three cuts of 0.2 s, the third one stepping on
  PointerUp();
  Advance(0.6f);
  EXPECT_EQ(fruit->now_number(), 3);
  EXPECT_EQ(Plays("knife_chop"), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Body(fruit, i)->is_kinematic()) << i;
  EXPECT_TRUE(Body(fruit, 3)->is_kinematic());
  // The first slice was pushed away and toppled onto the board; the uncut rest stays put.
  EXPECT_LT(fruit->pieceTran[0]->position().z, first.z - 0.3f);
  const Vec3 axis = fruit->pieceTran[0]->rotation() * Vec3(0, 1, 0);  // along the fruit while uncut
  // The axis starts along z, and 0.7 is close to the cosine of 45 degrees, so the slice must have
  // tipped by about that much or more.
  EXPECT_LT(std::abs(axis.z), 0.7f) << "toppled";
  EXPECT_EQ(fruit->pieceTran[3]->position(), fourth);
  EXPECT_FALSE(controller_->is_slice());
  const Vec3 knife = controller_->knife()->position();
  EXPECT_NEAR(knife.y, -16.0f, 1e-3f);
  // The cut count doubles as the index of the next uncut slice: after three cuts the knife waits
  // 0.2 beyond slice 3.
  EXPECT_NEAR(knife.z, fruit->pieceTran[fruit->now_number()]->position().z + 0.2f, 1e-3f);
  const Vec3 cam = controller_->camera()->position();
  EXPECT_NEAR(glm::length(cam - knife - offset), 0.0f, 1e-3f) << "the camera keeps its offset from the knife";
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"pieceTran", "nowNumber", "force", "rangeCamera", "isDone", "isSlice", "nowFruit",
                            "pref_FruitSlice", "posKnifeStart"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

TEST_F(KnifeTest, ShortTapStillCompletesOneFullCutSilentlyWithSoundOff) {
  settings().SetIsSoundOn(false);
  // The finger is up again long before the 0.2 s cut is over, yet the cut runs to its end and no
  // second one follows.
  Tap({360, 500});
  Advance(0.3f);
  EXPECT_EQ(controller_->now_fruit()->now_number(), 1);
  EXPECT_FALSE(controller_->is_slice());
  EXPECT_EQ(Plays("knife_chop"), 0u);
}

TEST_F(KnifeTest, LastSliceBringsANewFruitCountsAndPutsKnifeAndCameraBack) {
  Fruit* fruit = controller_->now_fruit();
  const int n = static_cast<int>(fruit->pieceTran.size());
  // The Ref reads null once the object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::GameObject> old(fruit->game_object());
  PointerDown({360, 500});
  // For a fruit of 5 slices this is 0.95 s: the fifth cut, begun at 0.8 s, has landed, and the
  // time for another has not come.
  Advance(0.2f * n - 0.05f);
  ASSERT_TRUE(controller_->is_done()) << "the n-th cut starts the change";
  EXPECT_EQ(Plays("knife_chop"), static_cast<size_t>(n - 1)) << "the last cut plays no cut sound";
  EXPECT_EQ(Plays("success_chime"), 1u);
  EXPECT_EQ(engine::device::RecordedVibrations().size(), 1u);
  EXPECT_EQ(controller_->number_done(), 1);
  EXPECT_EQ(controller_->counter()->text(), "1");
  Fruit* fresh = controller_->now_fruit();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, fruit);
  // With input on, 0.6 s of holding would make about three cuts, so a count of zero shows that the
  // held finger is ignored.
  Advance(0.6f);  // held all along: input stays off during the change
  EXPECT_EQ(fresh->now_number(), 0);
  EXPECT_EQ(old.get(), nullptr) << "the finished fruit is gone";
  PointerUp();
  Advance(0.5f);
  EXPECT_FALSE(controller_->is_done());
  EXPECT_NEAR(glm::length(controller_->knife()->position() - controller_->posKnifeStart), 0, 1e-3f);
  EXPECT_NEAR(glm::length(controller_->camera()->position() - controller_->posCameraStart), 0, 1e-3f);
  EXPECT_NEAR(glm::length(fresh->transform()->position() - controller_->posSpawn), 0, 1e-3f);
  PointerDown({360, 500});
  Advance(0.15f);
  EXPECT_EQ(fresh->now_number(), 1) << "chopping goes on with the new fruit";
}

TEST_F(KnifeTest, FruitsChangeKindAndAResetCountsAnUntouchedFruit) {
  std::set<std::string> kinds;
  for (int i = 0; i < 20; ++i) {
    // The name is taken before the reset, so the set covers the opening fruit and the 19 that
    // follow; the fruit brought by the last reset is not looked at.
    kinds.insert(controller_->now_fruit()->game_object()->name());
    controller_->OnReset();
    Advance(1.05f);
  }
  EXPECT_EQ(controller_->number_done(), 20);
  EXPECT_GE(kinds.size(), 4u);
}

TEST_F(KnifeTest, HoldOnAnInterfaceElementDoesNotChop) {
  engine::GameObject* canvas_go = engine::CreateUiObject("Blocker");
  canvas_go->AddComponent<engine::Canvas>();
  engine::GameObject* panel = engine::CreateUiObject("Panel", canvas_go->transform());
  panel->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 300});
  panel->AddComponent<engine::Image>();
  Frame();
  PointerDown({360, 640});
  // Half a second would be enough for two full cuts if the panel did not take the press.
  Advance(0.5f);
  PointerUp();
  EXPECT_EQ(controller_->now_fruit()->now_number(), 0);
  PointerDown({60, 100});  // beside the panel
  PointerUp();
  // The press beside the panel cuts as usual, so the block ends with the press that caused it.
  Advance(0.3f);
  EXPECT_EQ(controller_->now_fruit()->now_number(), 1);
}

}  // namespace
