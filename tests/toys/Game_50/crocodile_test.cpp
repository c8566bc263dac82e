// Crocodile teeth on its real scene: taps where the teeth are drawn, frames
// at 60 fps, then the teeth's poses, clicks, the bite, the win and the reset
// with a new bad tooth asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_50/crocodile_controller.hpp"
#include "toys/Game_50/tooth.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using engine::Vec3;
using Game_50::CrocodileController;
using Game_50::Tooth;

// Plays whole rounds of the toy by tapping objects named Tooth_0 to Tooth_9, then reads tooth
// poses, jaw pitch, clip counts and the controller's state. Bad() finds which tooth is flagged in
// the current round, so a test can avoid it or press it whatever was drawn. Presses are animated,
// so time has to be advanced past the press before its outcome is checked. Recorded sounds and
// vibrations pile up during a test, so the multi-round test compares them with counts taken at the
// start of each round.
class CrocodileTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(50);
    controller_ = CrocodileController::Instance();
    ASSERT_NE(controller_, nullptr);
    // The loops to 10 and the "% 10" wrap-around below depend on this size.
    ASSERT_EQ(controller_->tooths.size(), 10u);
  }

  int Bad() {
    for (size_t i = 0; i < controller_->tooths.size(); ++i)
      if (controller_->tooths[i]->is_false()) return static_cast<int>(i);
    return -1;
  }
  void Press(int i) { TapObject("Tooth_" + std::to_string(i)); }
  // Compares the current position with the stored pressed pose. A tooth between its two poses is
  // neither Down nor Up.
  bool Down(int i) {
    const Tooth* t = controller_->tooths[i].get();
    return glm::length(t->transform()->position() - t->active_state()) < 1e-4f;
  }
  bool Up(int i) {
    const Tooth* t = controller_->tooths[i].get();
    return glm::length(t->transform()->position() - t->default_state()) < 1e-4f;
  }
  size_t count(const char* clip) {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == clip;
    return n;
  }
  float JawPitch() { return controller_->_crocodileTrans->euler_angles().x; }

  CrocodileController* controller_ = nullptr;
};

TEST_F(CrocodileTest, TeethSinkOneUnitAndPressingEverySafeToothWinsAndResets) {
  const int bad = Bad();
  ASSERT_GE(bad, 0);
  // Nine is the ten teeth less the bad one.
  EXPECT_EQ(controller_->number_touch(), 9);
  const Tooth* t0 = controller_->tooths[0].get();
  EXPECT_NEAR(glm::length(t0->active_state() - (t0->default_state() - Vec3(0, 1, 0))), 0.0f, 1e-4f)
      << "teeth face up and sink 1 unit";
  for (int i = 0; i < 10; ++i)
    if (i != bad) Press(i);
  // The press ends between 0.22 and 0.27 s after a tap (the bite test brackets it), so 0.26 s lets
  // the last of the nine finish.
  Advance(0.26f);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Down(i), i != bad) << i;
  EXPECT_EQ(count("tooth_click"), 9u);
  EXPECT_EQ(count("bite"), 0u);
  EXPECT_FALSE(controller_->is_complete());
  EXPECT_EQ(controller_->number_touch(), 0);
  // 3 s after the last tooth's press ended: everything is back up with a bad tooth chosen again.
  Advance(2.7f);
  // 0.26 + 2.7 = 2.96 s after the last tap is still before the reset; 0.35 s more makes 3.31 s,
  // past it. Tooth 0 is exempt when it is the bad one, since it was not pressed.
  EXPECT_TRUE(Down(0) || bad == 0) << "not yet";
  Advance(0.35f);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Up(i)) << i;
  EXPECT_EQ(controller_->number_touch(), 9);
  EXPECT_GE(Bad(), 0);
}

TEST_F(CrocodileTest, TheBadToothBitesThenTheGameResetsWithANewBadTooth) {
  const float open = JawPitch();
  EXPECT_GT(open, 30.0f) << "the jaw starts open";
  // Collects the bad index of four rounds. Repeats are allowed; two different values are enough.
  std::set<int> bad_teeth;
  for (int game = 0; game < 4; ++game) {
    SCOPED_TRACE(game);
    const int bad = Bad();
    bad_teeth.insert(bad);
    const size_t clicks = count("tooth_click"), bites = count("bite"), buzzes = engine::device::RecordedVibrations().size();
    Press(bad);
    Advance(0.22f);
    EXPECT_NEAR(JawPitch(), open, 1e-3f) << "the tooth is still going down";
    Advance(0.05f);  // the press has ended: click, and the jaw starts to shut
    EXPECT_EQ(count("tooth_click"), clicks + 1);
    EXPECT_TRUE(controller_->is_complete());
    EXPECT_EQ(count("bite"), bites);
    // At 0.27 s the bite had not sounded; by 0.27 + 0.12 = 0.39 s the jaw is shut, with one bite
    // and one vibration.
    Advance(0.12f);
    EXPECT_NEAR(JawPitch(), 0.0f, 0.01f);
    EXPECT_EQ(count("bite"), bites + 1);
    EXPECT_EQ(engine::device::RecordedVibrations().size(), buzzes + 1);
    // Further taps do nothing until the reset.
    Press((bad + 1) % 10);
    // Longer than a full press, so an accepted tap would show here as a sunk tooth and an extra
    // click.
    Advance(0.3f);
    EXPECT_TRUE(Up((bad + 1) % 10));
    EXPECT_EQ(count("tooth_click"), clicks + 1);
    // Brings the round to 0.39 + 0.3 + 2.5 = 3.19 s after the tap, when the reset has run.
    Advance(2.5f);
    EXPECT_NEAR(JawPitch(), open, 1e-3f) << "open again";
    EXPECT_FALSE(controller_->is_complete());
    EXPECT_TRUE(Up(bad));
  }
  EXPECT_GT(bad_teeth.size(), 1u) << "a new bad tooth is drawn each game";
}

TEST_F(CrocodileTest, RepeatedPressesCountAgainAndTheBadToothStillBitesAfterAWin) {
  const int bad = Bad();
  const int safe = (bad + 1) % 10;
  // Nine presses of one tooth take the counter from 9 to 0 although the other safe teeth are
  // untouched: it counts presses, not distinct teeth.
  for (int k = 0; k < 9; ++k) {
    Press(safe);
    Advance(0.3f);
  }
  EXPECT_EQ(controller_->number_touch(), 0);
  EXPECT_EQ(count("tooth_click"), 9u) << "the same tooth clicked every time";
  // During the 3 s after the win presses are still taken, and the bad tooth still bites.
  Press(bad);
  Advance(0.45f);
  EXPECT_TRUE(controller_->is_complete());
  EXPECT_EQ(count("bite"), 1u);
  // Looks for the field names as plain substrings of the scene dump; their values are not checked.
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"isComplete", "numberTouch", "defaultAngle", "biteAngle", "isfalse", "activeState",
                            "defaultState"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

TEST_F(CrocodileTest, SoundsFollowTheSoundSwitch) {
  settings().SetIsSoundOn(false);
  // The switch shows up as mute on the source, while the round itself still runs to completion.
  EXPECT_TRUE(controller_->audioSource->mute());
  Press(Bad());
  Advance(0.5f);
  EXPECT_TRUE(controller_->is_complete());
  EXPECT_EQ(count("tooth_click"), 0u);
  EXPECT_EQ(count("bite"), 0u);
}

}  // namespace
