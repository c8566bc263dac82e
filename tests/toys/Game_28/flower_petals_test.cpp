// Flower petals on its real scene: a pressed petal is plucked on release and
// counted once, it falls to the ground, and every petal comes back only when
// all are plucked and one lands.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_28/flower_game.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vec2;
using Game_28::FlowerGame;
using Game_28::PetalScript;

class FlowerPetalsTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(28);
    game_ = world().FindObjectsOfType<FlowerGame>().front();
    Frame();
    ASSERT_EQ(game_->petals().size(), 12u);
  }
  PetalScript* Petal(int k) { return game_->petals()[k].get(); }
  // Screen point on the outer half of petal k, clear of its neighbours.
  Vec2 PetalPoint(int k) {
    engine::Transform* t = Petal(k)->transform();
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(t->position() + t->up() * 0.3f);
    return {p.x, p.y};
  }
  // Press and release on petal k; returns the petal that was held.
  engine::Transform* Pluck(int k) {
    PointerDown(PetalPoint(k));
    engine::Transform* held = game_->held();
    PointerUp();
    return held;
  }
  size_t Plucks() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "petal_pluck";
    return n;
  }
  std::string Counter() { return game_->textAll->text(); }
  FlowerGame* game_ = nullptr;
};

TEST_F(FlowerPetalsTest, APressedPetalIsPluckedOnReleaseCountedOnceAndFalls) {
  PointerDown(PetalPoint(3));
  EXPECT_EQ(game_->held(), Petal(3)->transform());
  EXPECT_TRUE(Petal(3)->IsDefault());
  EXPECT_EQ(game_->NumberAll(), 0);
  PointerUp();
  EXPECT_FALSE(Petal(3)->IsDefault());
  EXPECT_EQ(game_->NumberAll(), 1);
  EXPECT_EQ(game_->number_petal(), 11);
  EXPECT_EQ(Counter(), "1");
  EXPECT_EQ(Plucks(), 1u);
  EXPECT_EQ(game_->held(), nullptr);
  const float top = Petal(3)->transform()->position().y;
  // Caught again while it falls, and released: not counted twice.
  Advance(0.1f);
  EXPECT_EQ(Pluck(3), Petal(3)->transform());
  EXPECT_EQ(game_->NumberAll(), 1);
  EXPECT_EQ(Plucks(), 1u);
  // It lands on the grass; one petal short, nothing is reset.
  Advance(3.0f);
  EXPECT_LT(Petal(3)->transform()->position().y, top - 4.0f);
  EXPECT_FALSE(Petal(3)->IsDefault());
  EXPECT_EQ(game_->number_petal(), 11);
  // A press that misses every petal holds nothing and the release counts nothing.
  PointerDown({30, 30});
  EXPECT_EQ(game_->held(), nullptr);
  PointerUp();
  EXPECT_EQ(game_->NumberAll(), 1);
}

TEST_F(FlowerPetalsTest, AllPetalsComeBackOnceTheLastPluckedOneLands) {
  settings().SetIsSoundOn(false);
  for (int k = 0; k < 12; ++k) ASSERT_EQ(Pluck(k), Petal(k)->transform()) << "petal " << k;
  EXPECT_EQ(Plucks(), 0u) << "sound is off";
  EXPECT_EQ(game_->number_petal(), 0);
  EXPECT_EQ(game_->NumberAll(), 12);
  Advance(3.0f);  // the first one down brings them all back
  for (int k = 0; k < 12; ++k) {
    EXPECT_TRUE(Petal(k)->IsDefault()) << k;
    EXPECT_LT(glm::length(Petal(k)->transform()->position() - Petal(k)->start_position()), 0.02f) << k;
    EXPECT_TRUE(Petal(k)->rigid_body()->is_kinematic());
  }
  EXPECT_EQ(game_->number_petal(), 12);
  EXPECT_EQ(Counter(), "12");  // the count goes on across resets
  ASSERT_EQ(Pluck(5), Petal(5)->transform());
  EXPECT_EQ(Counter(), "13");
}

}  // namespace
