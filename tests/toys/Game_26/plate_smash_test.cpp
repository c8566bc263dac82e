// Plate smash on its real scene: taps on the wall throw plates at the
// tapped spot, half of them breakable inside a container; breakable plates
// shatter into real pieces on a "Destroyer" or "Pickup" hit, once; every
// plate, with its pieces, goes 5 s after the throw.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_26/drag_plate.hpp"
#include "toys/Game_26/plate_destroy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game_26::DragPlate;
using Game_26::PlateDestroy;

class PlateSmashTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(26);
    ctl_ = DragPlate::Instance();
    ASSERT_NE(ctl_, nullptr);
  }
  int count(const std::string& name) {
    int n = 0;
    for (auto* rb : world().FindObjectsOfType<engine::Rigidbody>()) n += rb->game_object()->name() == name;
    return n;
  }
  int containers() {
    int n = 0;
    for (engine::Transform* t : world().active_scene()->roots()) n += t->game_object()->name() == "Parent";
    return n;
  }
  size_t smashes() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "plate_smash";
    return n;
  }
  engine::Vec2 ScreenOf(engine::Vec3 w) {
    engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(w);
    return {p.x, p.y};
  }

  // Throws at `aim` until a breakable plate is in the air (the choice is random); returns its container.
  engine::GameObject* ThrowBreakable(engine::Vec3 aim) {
    for (int i = 0; i < 20; ++i) {
      const int before = containers();
      Tap(ScreenOf(aim));
      if (containers() > before)
        for (engine::Transform* t : world().active_scene()->roots())
          if (t->game_object()->name() == "Parent" && t->children().size() == 1 &&
              !t->children().front()->game_object()->GetComponent<PlateDestroy>()->is_done())
            return t->game_object();
      Advance(1.0f);  // let plain plates settle out of the way
    }
    return nullptr;
  }
  std::vector<engine::GameObject*> Pieces(engine::GameObject* parent) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* t : parent->transform()->children())
      if (!t->game_object()->destroy_pending()) out.push_back(t->game_object());
    return out;
  }

  DragPlate* ctl_ = nullptr;
};

TEST_F(PlateSmashTest, TapsOnTheWallThrowPlatesAtTheSpotHalfOfThemBreakable) {
  Tap({360, 40});  // the floor: not a target
  EXPECT_EQ(ctl_->thrown(), 0);
  const engine::Vec3 aim(-1.5f, 2.0f, 6.0f);
  // Thrown towards the tapped spot.
  Tap(ScreenOf(aim));
  Advance(0.05f);
  engine::Rigidbody* first = nullptr;
  for (auto* rb : world().FindObjectsOfType<engine::Rigidbody>())
    if (rb->game_object()->name().find("Plate") != std::string::npos) first = rb;
  ASSERT_NE(first, nullptr);
  const engine::Vec3 to = aim - ctl_->posStart;
  EXPECT_GT(glm::dot(glm::normalize(first->velocity()), glm::normalize(to)), 0.95f);
  int plain = 0, breakable = 0;
  for (int i = 1; i < 20; ++i) {
    Tap(ScreenOf(aim));
    plain = count("PicnicPlate");
    breakable = containers();  // china may already lie in shards: count the containers
  }
  EXPECT_EQ(ctl_->thrown(), 20);
  EXPECT_EQ(plain + breakable, 20);
  EXPECT_GE(breakable, 5);
  EXPECT_GE(plain, 5);
  for (PlateDestroy* p : world().FindObjectsOfType<PlateDestroy>())
    EXPECT_EQ(p->transform()->parent()->game_object()->name(), "Parent");
}

TEST_F(PlateSmashTest, BreakablePlatesShatterIntoPiecesOnTheWallAndOnTheTarget) {
  // The wall is tagged "Destroyer", the target board "Pickup".
  for (const engine::Vec3 aim : {engine::Vec3(-1.8f, 2.2f, 6.0f), engine::Vec3(1.2f, 2.6f, 5.9f)}) {
    SCOPED_TRACE(aim.x);
    audio().ClearPlays();
    engine::GameObject* parent = ThrowBreakable(aim);
    ASSERT_NE(parent, nullptr);
    Advance(0.8f);  // the flight takes about half a second
    std::vector<engine::GameObject*> pieces = Pieces(parent);
    EXPECT_GE(pieces.size(), 2u) << "real shards, kept in the plate's container";
    for (engine::GameObject* piece : pieces) {
      EXPECT_EQ(piece->name(), "ChinaPlate");
      EXPECT_TRUE(piece->GetComponent<PlateDestroy>()->is_done()) << "shards never smash again";
    }
    EXPECT_EQ(smashes(), 1u);
    // More bumps on the floor and the wall: no second smash, no further breaking.
    Advance(1.5f);
    EXPECT_EQ(smashes(), 1u);
    EXPECT_EQ(Pieces(parent).size(), pieces.size());
  }
}

TEST_F(PlateSmashTest, PlainPlatesNeverBreakAndChinaBreaksSilentlyWithSoundOff) {
  settings().SetIsSoundOn(false);
  engine::GameObject* parent = ThrowBreakable({0, 2.0f, 6.0f});
  ASSERT_NE(parent, nullptr);
  Advance(1.0f);
  EXPECT_GE(Pieces(parent).size(), 2u);
  EXPECT_EQ(smashes(), 0u);
  EXPECT_EQ(count("PicnicPlate"), ctl_->thrown() - containers()) << "one whole picnic plate per plain throw";
}

TEST_F(PlateSmashTest, EveryPlateIsGoneFiveSecondsAfterItsThrow) {
  for (int i = 0; i < 6; ++i) Tap(ScreenOf({0.5f * i - 1.2f, 1.0f, 6.0f}));
  Advance(4.8f);
  EXPECT_GT(count("PicnicPlate") + count("ChinaPlate"), 0) << "still there just before 5 s";
  Advance(0.3f);
  EXPECT_EQ(count("PicnicPlate") + count("ChinaPlate"), 0);
  EXPECT_EQ(containers(), 0);
}

}  // namespace
