// Domino run on its real scene: balls shot by presses where the tiles are
// drawn, real contacts through the 3D physics, and the strike rule fed with
// contacts of chosen strength; then counts, clicks, buzzes, the reset and
// the ball pool asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_39/domino.hpp"
#include "toys/Game_39/domino_controller.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vec3;
using Game_39::Domino;
using Game_39::DominoController;

class DominoTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(39);
    controller_ = DominoController::Instance();
    ASSERT_NE(controller_, nullptr);
    Advance(0.2f);
    audio().ClearPlays();
  }
  size_t Clicks() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.source == "DominoToy" && p.clip == "domino_clack";
    return n;
  }
  size_t Buzzes() { return engine::device::RecordedVibrations().size(); }
  // A contact that begins on `d` against `other` with an impulse of `impulse` along x.
  void Contact(Domino* d, engine::GameObject* other, float impulse) {
    engine::Collision c;
    c.game_object = other;
    c.transform = other->transform();
    c.impulse = Vec3(impulse, 0, 0);
    d->OnCollisionEnter(c);
  }

  DominoController* controller_ = nullptr;
};

TEST_F(DominoTest, RowStandsQuietlyAndTheDumpNamesTheFields) {
  EXPECT_EQ(controller_->NumberDomino, 30);
  EXPECT_EQ(controller_->dominoes().size(), 30u);
  Advance(0.5f);
  EXPECT_EQ(Clicks(), 0u) << "resting on the table is no knock";
  for (Domino* d : controller_->dominoes()) EXPECT_FALSE(d->isFalling);
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"_dominoList", "poolBullet", "NumberDomino", "pf_Bullet", "speed", "isFalling", "posStart",
                            "eulerAngle"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

TEST_F(DominoTest, BallKnocksTheFirstTileOverWithClicksAndRetiresIntoThePool) {
  Domino* first = controller_->dominoes()[0];
  TapObject("Domino_0");
  Advance(1.5f);
  EXPECT_TRUE(first->isFalling);
  EXPECT_LT(controller_->NumberDomino, 29) << "the falling tile knocks the next ones";
  EXPECT_LT((first->transform()->rotation() * Vec3(0, 1, 0)).y, 0.97f) << "tipped over onto the next";
  EXPECT_GT(Clicks(), 1u);
  EXPECT_EQ(Buzzes(), Clicks());
  // Two more shots; each ball retires 4.25 s after its own shot, oldest first into the pool.
  TapObject("Domino_20");
  Advance(0.5f);
  TapObject("Domino_25");
  EXPECT_TRUE(controller_->pool().empty());
  Advance(2.5f);  // 4.5 s after the first shot
  ASSERT_EQ(controller_->pool().size(), 1u);
  engine::GameObject* oldest = controller_->pool()[0].get();
  EXPECT_FALSE(oldest->active_self());
  EXPECT_LT(glm::length(oldest->transform()->position()), 1e-3f) << "retired at the ball cup";
  Advance(1.0f);
  EXPECT_EQ(controller_->pool().size(), 1u) << "the second ball was shot 1.5 s after the first";
  Advance(1.0f);
  EXPECT_EQ(controller_->pool().size(), 3u);
  TapObject("Domino_10");
  EXPECT_EQ(controller_->pool().size(), 2u);
  EXPECT_TRUE(oldest->active_self()) << "the oldest pooled ball is shot again";
  EXPECT_EQ(oldest->transform()->local_scale(), Vec3(1));
}

TEST_F(DominoTest, StrikeRuleCountsItemsOnceAndClicksOnlyOnHardContacts) {
  struct Case {
    const char* other;
    float impulse;
    bool sound_on;
    size_t clicks, buzzes;
    int standing;
  };
  const Case cases[] = {
      {"Domino_5", 0.1f, true, 0, 0, 29},   // gentle strike by an "Item": counts, silent
      {"Domino_5", 0.6f, true, 1, 1, 29},   // the same tile again: clicks, counted once
      {"Table", 2.0f, true, 1, 1, 29},      // the untagged table clicks but never counts
      {"Domino_7", 0.5f, false, 0, 1, 28},  // sound off: buzz only
  };
  Domino* target = controller_->dominoes()[3];
  Domino* second = controller_->dominoes()[4];
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.other) + " " + std::to_string(c.impulse));
    settings().SetIsSoundOn(c.sound_on);
    audio().ClearPlays();
    engine::device::ClearRecorded();
    Contact(c.standing == 28 ? second : target, world().Find(c.other), c.impulse);
    EXPECT_EQ(Clicks(), c.clicks);
    EXPECT_EQ(Buzzes(), c.buzzes);
    EXPECT_EQ(controller_->NumberDomino, c.standing);
  }
}

TEST_F(DominoTest, RowStandsUpAgainWhenTheLastStandingTileIsStruck) {
  TapObject("Domino_0");
  Advance(1.5f);  // a real chain knocks a few tiles over
  int fallen = 0;
  for (Domino* d : controller_->dominoes()) fallen += d->isFalling;
  ASSERT_GE(fallen, 2);
  engine::GameObject* item = world().Find("Domino_29");
  for (Domino* d : controller_->dominoes())
    if (!d->isFalling && d != controller_->dominoes()[29]) Contact(d, item, 0.0f);
  EXPECT_EQ(controller_->NumberDomino, 1);
  Contact(controller_->dominoes()[29], world().Find("Domino_28"), 0.0f);
  EXPECT_EQ(controller_->NumberDomino, 30);
  for (Domino* d : controller_->dominoes()) {
    EXPECT_FALSE(d->isFalling);
    EXPECT_EQ(d->transform()->position(), d->start_position());
  }
  Advance(0.6f);  // they stay up: the reset stopped every tile
  for (Domino* d : controller_->dominoes())
    EXPECT_GT((d->transform()->rotation() * Vec3(0, 1, 0)).y, 0.99f) << d->game_object()->name();
}

}  // namespace
