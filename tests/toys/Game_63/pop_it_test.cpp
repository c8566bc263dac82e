// Pop-it board on its real scene: presses where bubbles are drawn, frames at
// 60 fps, then pop states, shapes, clicks, buzzes, the board's turns and the
// colour buttons asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_automation.hpp"
#include "toys/Game_63/poppop.hpp"
#include "toys/Game_63/poppop_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Vec2;
using engine::Vec3;
using Game_63::Poppop;
using Game_63::PoppopController;

class PopItTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();  // the colour buttons are user-interface widgets
    settings().SetIsSoundOn(sound_at_start_);
    LoadToy(63);
    controller_ = PoppopController::Instance();
    ASSERT_NE(controller_, nullptr);
  }

  Poppop* bubble(const std::string& name) {
    engine::GameObject* go = world().Find(name);
    return go ? go->GetComponent<Poppop>() : nullptr;
  }
  engine::Transform* board() { return controller_->transform(); }
  float yaw() { return board()->euler_angles().y; }
  size_t clicks() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "pop_1" && p.source == "PopItBoard";
    return n;
  }
  size_t buzzes() { return engine::device::RecordedVibrations().size(); }
  // Press where the bubble is drawn, hold one frame, release.
  void Press(const std::string& name) { Tap(ScreenPointOf(name)); }

  PoppopController* controller_ = nullptr;
  bool sound_at_start_ = true;
};

TEST_F(PopItTest, SceneHasAFullBoardFacingTheCamera) {
  EXPECT_NEAR(yaw(), 180.0f, 1e-3f);
  int bubbles = 0;
  for (Poppop* p : world().FindObjectsOfType<Poppop>()) {
    ++bubbles;
    EXPECT_FALSE(p->is_interactive());
    EXPECT_FALSE(p->original_vertices().empty());
  }
  EXPECT_EQ(bubbles, 36);
  // Every bubble is drawn below the overlay's band and above the colour tray.
  for (const char* name : {"Bubble_0_0", "Bubble_0_5", "Bubble_5_0", "Bubble_5_5"}) {
    Vec2 p = ScreenPointOf(name);
    EXPECT_GT(p.x, 40);
    EXPECT_LT(p.x, 680);
    EXPECT_LT(p.y, 1280 - 200);
    EXPECT_GT(p.y, 300);
  }
  // Column 0 is on the left of the screen, row 0 at the top.
  EXPECT_LT(ScreenPointOf("Bubble_0_0").x, ScreenPointOf("Bubble_0_5").x);
  EXPECT_GT(ScreenPointOf("Bubble_0_0").y, ScreenPointOf("Bubble_5_0").y);
  // The dump lists the state fields by their names.
  const std::string dump = world().DumpScenes().dump();
  for (const char* field : {"listInteractive", "canInteractive", "_currentActive", "numberMin", "numberCheck",
                            "IsInteractive", "isChange", "targetVertices"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

TEST_F(PopItTest, NoTwoPopsInARowSoundTheSame) {
  // One row dragged across twice (pops, then push-backs once the board has turned): twelve clicks.
  for (int row : {5, 5}) {
    const Vec2 from = ScreenPointOf("Bubble_" + std::to_string(row) + "_0");
    const Vec2 to = ScreenPointOf("Bubble_" + std::to_string(row) + "_5");
    PointerDown(from);
    Drag(from, to, 11);
    PointerUp();
    Advance(1.0f);
  }
  std::vector<engine::PlayRecord> pops;
  for (const auto& p : audio().plays())
    if (p.clip == "pop_1") pops.push_back(p);
  ASSERT_GE(pops.size(), 10u);
  for (size_t i = 1; i < pops.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(pops[i].pitch != pops[i - 1].pitch && pops[i].volume != pops[i - 1].volume);
    // Small: the pop keeps its character.
    EXPECT_NEAR(pops[i].pitch, 1.0f, 0.031f);
    EXPECT_GE(pops[i].volume, 0.79f);
  }
}

TEST_F(PopItTest, PoppedShapeMirrorsTheDomeThroughItsBasePlane) {
  Poppop* p = bubble("Bubble_2_3");
  ASSERT_NE(p, nullptr);
  const auto& rest = p->original_vertices();
  const auto& target = p->target_vertices();
  ASSERT_EQ(rest.size(), target.size());
  ASSERT_EQ(p->displaced_vertices(), rest);
  float apex = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    EXPECT_FLOAT_EQ(target[i].x, rest[i].x);
    EXPECT_FLOAT_EQ(target[i].y, rest[i].y);
    EXPECT_FLOAT_EQ(target[i].z, p->numberMin + (p->numberMin - rest[i].z));
    apex = std::max(apex, rest[i].z);
  }
  EXPECT_GT(apex, 0.2f) << "the dome rises along local +z";

  PointerDown(ScreenPointOf("Bubble_2_3"));
  Advance(0.1f);
  // Halfway through the tween the shown apex lies between the two shapes.
  float shown = -1;
  for (size_t i = 0; i < rest.size(); ++i)
    if (rest[i].z == apex) shown = p->mesh_data()->positions[i].z;
  EXPECT_LT(shown, apex);
  EXPECT_GT(shown, -apex);
  Advance(0.3f);
  PointerUp();
  EXPECT_EQ(p->displaced_vertices(), target);
  EXPECT_EQ(p->mesh_data()->positions, target) << "the finished shape reaches the mesh";
  // The renderer draws the bubble's own copy; the others still show the shared dome at rest.
  EXPECT_EQ(bubble("Bubble_2_4")->mesh_data()->positions, rest);
}

TEST_F(PopItTest, HeldFingerPopsOnceThenEveryFrameIsRefused) {
  Poppop* p = bubble("Bubble_1_1");
  PointerDown(ScreenPointOf("Bubble_1_1"));
  EXPECT_TRUE(p->is_interactive());
  EXPECT_TRUE(p->is_change());
  EXPECT_EQ(clicks(), 1u);
  EXPECT_EQ(buzzes(), 1u);
  Advance(1.0f);  // still held
  PointerUp();
  EXPECT_TRUE(p->is_interactive());
  EXPECT_FALSE(p->is_change());
  EXPECT_EQ(clicks(), 1u);
  EXPECT_EQ(buzzes(), 1u);
  EXPECT_EQ(controller_->number_of_turns(), 0);
  EXPECT_EQ(controller_->list_interactive(), std::vector<std::string>{"Bubble_1_1"});
  EXPECT_EQ(controller_->current_active(), world().Find("Bubble_1_1")->transform());
}

TEST_F(PopItTest, PressDuringTheTweenIsRefusedSilentlyEvenFromTheAcceptingSide) {
  Poppop* p = bubble("Bubble_3_2");
  Press("Bubble_3_2");
  ASSERT_TRUE(p->is_change());
  // Turn the board round mid-tween: from behind, a popped bubble would be pushed back.
  board()->SetEulerAngles({0, 0, 0});
  Press("Bubble_3_2");
  EXPECT_TRUE(p->is_interactive()) << "refused while tweening";
  EXPECT_EQ(clicks(), 1u);
  EXPECT_EQ(buzzes(), 1u);
  Advance(0.3f);
  EXPECT_EQ(controller_->list_interactive().size(), 1u) << "a refused press never calls back";
  // Once the tween is over the same press from behind pushes it back.
  Press("Bubble_3_2");
  EXPECT_FALSE(p->is_interactive());
  EXPECT_EQ(clicks(), 2u);
  Advance(0.3f);
  EXPECT_EQ(p->mesh_data()->positions, p->original_vertices());
}

TEST_F(PopItTest, SecondDistinctNameTurnsTheBoardAQuarterSecondAfterItsPop) {
  Press("Bubble_0_0");
  Advance(0.4f);
  Press("Bubble_0_0");  // same name again: refused, and would count once anyway
  Advance(0.4f);
  EXPECT_EQ(controller_->number_of_turns(), 0);

  Press("Bubble_4_4");  // pop began in the first of these two frames
  Advance(0.2f);
  EXPECT_EQ(controller_->number_of_turns(), 0) << "the pop has not completed yet";
  Advance(0.1f);
  EXPECT_EQ(controller_->number_of_turns(), 1);
  EXPECT_TRUE(controller_->list_interactive().empty());
  EXPECT_FALSE(controller_->can_interactive());
  Advance(0.3f);
  EXPECT_TRUE(controller_->can_interactive());
  EXPECT_NEAR(std::fmod(yaw() + 360.0f, 360.0f), 0.0f, 0.01f) << "first turn: 180 to 0";
}

TEST_F(PopItTest, AfterTheTurnPoppedBubblesArePushedBackAndRestingOnesRefused) {
  Press("Bubble_2_0");
  Press("Bubble_2_5");
  Advance(0.7f);
  ASSERT_EQ(controller_->number_of_turns(), 1);
  ASSERT_NEAR(std::fmod(yaw() + 360.0f, 360.0f), 0.0f, 0.01f);
  const size_t before = clicks();

  Press("Bubble_3_3");  // at rest, seen from behind
  EXPECT_FALSE(bubble("Bubble_3_3")->is_interactive());
  EXPECT_EQ(clicks(), before);

  Press("Bubble_2_0");  // popped, seen from behind: pushed back
  EXPECT_FALSE(bubble("Bubble_2_0")->is_interactive());
  Press("Bubble_2_5");
  EXPECT_FALSE(bubble("Bubble_2_5")->is_interactive());
  EXPECT_EQ(clicks(), before + 2);
  Advance(0.7f);
  EXPECT_EQ(controller_->number_of_turns(), 2) << "push-backs count towards the next turn";
  EXPECT_NEAR(yaw(), 180.0f, 0.01f) << "second turn: 0 to 180";
}

TEST_F(PopItTest, DragAcrossARowPopsEveryBubbleAndOverlappingTurnsEndOnTheLast) {
  const Vec2 from = ScreenPointOf("Bubble_5_0"), to = ScreenPointOf("Bubble_5_5");
  PointerDown(from);
  Drag(from, to, 11);  // 0.2 s: every bubble of the row gets a frame or two
  PointerUp();
  for (int c = 0; c < 6; ++c) EXPECT_TRUE(bubble("Bubble_5_" + std::to_string(c))->is_interactive()) << c;
  EXPECT_EQ(clicks(), 6u);
  EXPECT_EQ(buzzes(), 6u);
  Advance(1.0f);
  // Six completions, a turn after each second one; they overlap and the last decides the pose.
  EXPECT_EQ(controller_->number_of_turns(), 3);
  EXPECT_NEAR(std::fmod(yaw() + 360.0f, 360.0f), 0.0f, 0.01f);
  EXPECT_TRUE(controller_->can_interactive());
}

TEST_F(PopItTest, BubblesSharingOneNameNeverTurnTheBoard) {
  const Vec2 spots[] = {ScreenPointOf("Bubble_0_1"), ScreenPointOf("Bubble_3_3"), ScreenPointOf("Bubble_5_4")};
  for (Poppop* p : world().FindObjectsOfType<Poppop>()) p->game_object()->SetName("Bubble");
  for (const Vec2& at : spots) {
    Tap(at);
    Advance(0.3f);
  }
  EXPECT_EQ(clicks(), 3u);
  EXPECT_EQ(controller_->number_of_turns(), 0);
  EXPECT_EQ(controller_->list_interactive(), std::vector<std::string>{"Bubble"});
}

TEST_F(PopItTest, SoundAndVibrationFollowTheSettings) {
  struct Case {
    const char* bubble;
    bool sound, vibration;
  };
  // The third press comes after the board has turned: a push-back of the first bubble.
  const Case cases[] = {{"Bubble_4_1", true, false}, {"Bubble_4_2", false, true}, {"Bubble_4_1", false, false},
                        {"Bubble_4_2", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bubble << " sound " << c.sound << " vibration " << c.vibration);
    settings().SetIsSoundOn(c.sound);
    settings().SetIsVibration(c.vibration);
    const size_t clicks_before = clicks(), buzzes_before = buzzes();
    const bool was = bubble(c.bubble)->is_interactive();
    Press(c.bubble);
    EXPECT_NE(bubble(c.bubble)->is_interactive(), was) << "the shape changes either way";
    EXPECT_EQ(clicks(), clicks_before + (c.sound ? 1 : 0));
    EXPECT_EQ(buzzes(), buzzes_before + (c.vibration ? 1 : 0));
    // The board's own source follows the switch too.
    EXPECT_EQ(controller_->audioSource->mute(), !c.sound);
    Advance(0.7f);
  }
}

class PopItMutedTest : public PopItTest {
 protected:
  PopItMutedTest() { sound_at_start_ = false; }
};

TEST_F(PopItMutedTest, OpenedWithSoundOffTheSourceStartsMutedAndPopsAreSilent) {
  EXPECT_TRUE(controller_->audioSource->mute());
  Press("Bubble_2_2");
  EXPECT_TRUE(bubble("Bubble_2_2")->is_interactive());
  EXPECT_EQ(clicks(), 0u);
  EXPECT_EQ(buzzes(), 1u);
  settings().SetIsSoundOn(true);
  EXPECT_FALSE(controller_->audioSource->mute());
}

TEST_F(PopItTest, ColourButtonsRecolourOnlyTheBubbleTouchedLast) {
  auto colour = [&](const std::string& name) {
    return world().Find(name)->GetComponent<engine::MeshRenderer>()->material()->color;
  };
  auto tap_button = [&](const std::string& name) {
    engine::RectTransform* rt = engine::FindUiRect(name);
    ASSERT_NE(rt, nullptr) << name;
    Tap(engine::ScreenRectOf(rt).Center());
  };
  std::vector<engine::Color> before;
  for (Poppop* p : world().FindObjectsOfType<Poppop>()) before.push_back(colour(p->game_object()->name()));
  tap_button("Color_4");  // before any bubble was touched: nothing changes
  EXPECT_EQ(controller_->current_active(), nullptr) << "the button tap hit no bubble";
  size_t i = 0;
  for (Poppop* p : world().FindObjectsOfType<Poppop>()) EXPECT_EQ(colour(p->game_object()->name()), before[i++]);

  Press("Bubble_1_3");
  Press("Bubble_0_2");
  Advance(0.2f);
  tap_button("Color_4");
  const engine::Color teal = world().Find("Color_4")->GetComponent<engine::Image>()->color();
  EXPECT_EQ(colour("Bubble_0_2"), teal);
  EXPECT_NE(colour("Bubble_1_3"), teal);
  EXPECT_NE(colour("Bubble_0_3"), teal);
  tap_button("Color_7");
  EXPECT_EQ(colour("Bubble_0_2"), world().Find("Color_7")->GetComponent<engine::Image>()->color());
}

}  // namespace
