// Nail hammering on its real scene: taps where the nails and the bare plank
// are drawn, frames at 60 fps, then blows, sounds, nail depth, heads, the
// counter and the board change asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_42/hammer_controller.hpp"
#include "toys/Game_42/rusty.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;
using Game_42::HammerController;
using Game_42::Rusty;

class HammerTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(42);
    controller_ = HammerController::Instance();
    ASSERT_NE(controller_, nullptr);
    Advance(0.45f);  // the opening board change
  }

  std::vector<std::string> Blows() {
    std::vector<std::string> out;
    for (const auto& p : audio().plays())
      if (p.source == "HammerToy") out.push_back(p.clip);
    return out;
  }
  size_t Buzzes() { return engine::device::RecordedVibrations().size(); }
  // Heads showing on the board in view (its children after the plank).
  int HeadsOnBoard() {
    int n = 0;
    const auto& kids = controller_->current_board()->children();
    for (size_t i = 1; i < kids.size(); ++i) n += kids[i]->game_object()->active_self();
    return n;
  }
  // A pixel on the plank at least three units away from every nail.
  Vec2 BarePlank() {
    for (float y = 300; y < 1000; y += 40)
      for (float x = 80; x < 680; x += 40) {
        engine::Ray ray = engine::Camera::main()->ScreenPointToRay({x, y, 0});
        Vec3 p = ray.origin + ray.direction * ((21.45f - ray.origin.z) / ray.direction.z);
        bool clear = true;
        for (Rusty* r : controller_->rusties()) {
          Vec3 q = r->transform()->position();
          clear = clear && glm::length(Vec2(q.x - p.x, q.y - p.y)) > 3;
        }
        if (clear) return {x, y};
      }
    ADD_FAILURE() << "no bare spot on the plank";
    return {0, 0};
  }

  HammerController* controller_ = nullptr;
};

TEST_F(HammerTest, OpeningChangeScattersFreshNailsAndTheDumpNamesTheFields) {
  EXPECT_EQ(controller_->rusties().size(), 6u);
  for (Rusty* r : controller_->rusties()) {
    const Vec3 p = r->transform()->position();
    EXPECT_FALSE(r->isDone);
    EXPECT_GE(p.x, -7.0f);
    EXPECT_LE(p.x, 7.0f);
    EXPECT_GE(p.y, -6.0f);
    EXPECT_LE(p.y, 8.0f);
    EXPECT_FLOAT_EQ(p.z, 17.0f);
  }
  EXPECT_NEAR(controller_->current_board()->position().x, 1.659044f, 1e-4f);
  EXPECT_NEAR(controller_->next_board()->position().x, 40.192f, 1e-4f);
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"nailsPools", "audioNails", "_currentBG", "_rusties", "yAxis", "isTab", "rangeCheck",
                            "layerCheck", "boxCollider", "isDone", "numberState"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

TEST_F(HammerTest, TapOnANailStrikesThreeTimesDrivesItInAndLeavesAHead) {
  Rusty* nail = controller_->rusties()[0];
  const Vec3 start = nail->transform()->position();
  TapObject(nail->game_object()->name());
  EXPECT_TRUE(controller_->is_tab());
  // The hammer is placed over the nail at once, 2 units short of its aimed point.
  EXPECT_NEAR(controller_->hammer()->position().y, start.y + controller_->yAxis, 0.3f);
  TapObject("Nail_1");  // refused while the blows run
  Advance(0.4f);
  EXPECT_EQ(Blows(), (std::vector<std::string>{"hammer_blow_1", "hammer_blow_2", "hammer_blow_3"}));
  EXPECT_FLOAT_EQ(nail->transform()->position().z, start.z + 4.5f);
  EXPECT_TRUE(nail->isDone);
  EXPECT_FALSE(nail->boxCollider->enabled());
  EXPECT_FALSE(controller_->rusties()[1]->isDone);
  EXPECT_EQ(controller_->Number(), 1);
  EXPECT_EQ(controller_->numberText->text(), "1");
  EXPECT_EQ(HeadsOnBoard(), 1);
  EXPECT_EQ(Buzzes(), 1u);
  EXPECT_FALSE(controller_->is_tab());
  // A done nail has no collider any more: a tap there lands on the plank.
  TapObject(nail->game_object()->name());
  Advance(0.4f);
  EXPECT_EQ(Blows().size(), 6u);
  EXPECT_EQ(Blows().back(), "hammer_board");
  EXPECT_EQ(controller_->Number(), 1);
}

TEST_F(HammerTest, TapOnTheBarePlankGivesThreePlainBlowsAndNoHead) {
  Tap(BarePlank());
  Advance(0.4f);
  EXPECT_EQ(Blows(), (std::vector<std::string>(3, "hammer_board")));
  EXPECT_EQ(controller_->Number(), 0);
  EXPECT_EQ(HeadsOnBoard(), 0);
  EXPECT_EQ(Buzzes(), 1u);
  Tap({5, 5});  // the corner of the plank: taps are accepted again once a sequence ends
  Advance(0.4f);
  EXPECT_EQ(Buzzes(), 2u);
}

TEST_F(HammerTest, LastNailChangesTheBoardAndHeadsComeBackFromThePool) {
  settings().SetIsSoundOn(false);
  engine::Transform* first = controller_->current_board();
  for (Rusty* r : controller_->rusties()) {
    TapObject(r->game_object()->name());
    Advance(0.35f);
  }
  EXPECT_TRUE(Blows().empty()) << "sound is off";
  EXPECT_EQ(controller_->Number(), 6);
  EXPECT_EQ(controller_->numberText->text(), "6");
  Advance(0.4f);
  // The boards swapped; the old one waits on the right with its heads pooled.
  EXPECT_NE(controller_->current_board(), first);
  EXPECT_NEAR(first->position().x, 40.192f, 1e-4f);
  EXPECT_NEAR(controller_->current_board()->position().x, 1.659044f, 1e-4f);
  EXPECT_EQ(controller_->pool().size(), 6u);
  for (const auto& head : controller_->pool()) EXPECT_FALSE(head->active_self());
  for (Rusty* r : controller_->rusties()) {
    EXPECT_FALSE(r->isDone);
    EXPECT_EQ(r->blows(), 0);
    EXPECT_TRUE(r->boxCollider->enabled());
    EXPECT_FLOAT_EQ(r->transform()->position().z, 17.0f);
  }
  // The next head is the oldest pooled one, moved onto the new board.
  engine::GameObject* oldest = controller_->pool().front().get();
  TapObject(controller_->rusties()[2]->game_object()->name());
  Advance(0.35f);
  EXPECT_EQ(controller_->pool().size(), 5u);
  EXPECT_TRUE(oldest->active_self());
  EXPECT_EQ(oldest->transform()->parent(), controller_->current_board());
  EXPECT_EQ(controller_->Number(), 7);
}

}  // namespace
