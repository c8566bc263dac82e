// Number puzzle on its real scene: the labels handed out, a block pushed by
// the finger and stopped when it rests, and knocks that click only when hard
// enough and only while sound is on.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/graphics/mesh_text.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_27/number_puzzle.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;

class NumberPuzzleTest : public testing_support::ToyTest {
 protected:
  void Load() {
    LoadToy(27);
    puzzle_ = world().FindObjectsOfType<Game_27::NumberPuzzle>().front();
    Frame();
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (engine::Transform* b : puzzle_->numberPuzzles->children())
      out.push_back(b->game_object()->GetComponentInChildren<engine::MeshText>()->text());
    return out;
  }
  engine::Rigidbody* Body(const std::string& name) { return world().Find(name)->GetComponent<engine::Rigidbody>(); }
  size_t Clicks() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "plastic_click";
    return n;
  }
  Game_27::NumberPuzzle* puzzle_ = nullptr;
};

TEST_F(NumberPuzzleTest, EveryRunLabelsTheFifteenBlocksInANewOrderEachLabelOnce) {
  Load();
  const std::vector<std::string> first = Labels();
  ASSERT_EQ(first.size(), 15u);
  const std::set<std::string> distinct(first.begin(), first.end());
  EXPECT_EQ(distinct.size(), 15u);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(distinct.count(std::to_string(i)), 1u) << i;
  EXPECT_TRUE(puzzle_->labels_left().empty());
  LoadToy(27);  // the scene again, the generator further on
  puzzle_ = world().FindObjectsOfType<Game_27::NumberPuzzle>().front();
  Frame();
  EXPECT_NE(Labels(), first);
}

TEST_F(NumberPuzzleTest, APushedBlockFollowsTheFingersDirectionAndStopsWhenItRests) {
  Load();
  const Vec2 at = ScreenPointOf("Block_14");  // next to the empty place on its right
  PointerDown(at);
  EXPECT_EQ(puzzle_->held(), world().Find("Block_14")->transform());
  PointerMove(at + Vec2(12, 0));
  const Vec3 v = Body("Block_14")->velocity();
  EXPECT_NEAR(v.x, puzzle_->speed, 1e-3f);
  EXPECT_NEAR(v.z, 0, 1e-3f);
  PointerMove(at + Vec2(12, 0));  // still pressed, not moving
  EXPECT_LT(glm::length(Body("Block_14")->velocity()), 1e-3f);
  PointerMove(at + Vec2(12, 20));  // up the screen is +z
  EXPECT_NEAR(Body("Block_14")->velocity().z, puzzle_->speed, 1e-3f);
  PointerUp();
  EXPECT_EQ(puzzle_->held(), nullptr);
  // A press that misses every block holds nothing.
  PointerDown({20, 20});
  EXPECT_EQ(puzzle_->held(), nullptr);
  PointerUp();
}

TEST_F(NumberPuzzleTest, KnocksClickWhenHardEnoughAndSoundIsOn) {
  struct Case {
    float speed;
    bool sound;
    bool clicks;
  };
  for (const Case& c : {Case{6, true, true}, Case{3, true, false}, Case{6, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " sound " << c.sound);
    settings().SetIsSoundOn(c.sound);
    Load();
    puzzle_->speed = c.speed;
    audio().ClearPlays();
    // Push the bottom-left block rightwards into its neighbour.
    Vec2 p = ScreenPointOf("Block_12");
    PointerDown(p);
    for (int i = 0; i < 20; ++i) PointerMove(p += Vec2(6, 0));
    PointerUp();
    EXPECT_EQ(Clicks() > 0, c.clicks);
    EXPECT_GT(world().Find("Block_13")->transform()->position().x, -0.5f + 0.05f) << "the neighbour was knocked";
  }
}

}  // namespace
