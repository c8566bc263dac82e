// Fidget cube on its real scene: the face carrying a gadget is turned to the
// camera, the gadget is pressed and released where it is drawn, and its
// state, pose, clicks and vibrations are asserted; presses off the gadgets
// turn the cube while the finger moves.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/ui_automation.hpp"
#include "toys/Game_46/button_2.hpp"
#include "toys/Game_46/button_click.hpp"
#include "toys/Game_46/button_click_vector.hpp"
#include "toys/Game_46/button_joystick.hpp"
#include "toys/Game_46/button_rotate.hpp"
#include "toys/Game_46/button_vibration.hpp"
#include "toys/Game_46/fidget_cube_gear.hpp"
#include "toys/Game_46/fidget_pen.hpp"
#include "toys/Game_46/fixget_cube_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using namespace Game_46;

// Turns faces of the cube to the camera and presses, drags or circles where things are drawn, then
// checks poses, gadget states, sounds and vibrations. A press takes one of two paths in the
// controller: on a gadget, that gadget becomes now_action until the release; on the body or beside
// the cube, is_rotate is set and finger movement turns the cube. A press on a skin button belongs
// to the interface and starts neither. Face has to come before a gadget's screen point is read,
// because the point depends on the cube's rotation. Recorded sounds and vibrations add up within a
// test, so they are cleared where a count must start from zero.
constexpr float kPi = 3.14159265358979f;

// The helpers are public because the lambdas in the gadget table call them through a
// FidgetCubeTest reference. Those lambdas live in a class derived from this one, and C++ does not
// let a derived class reach protected members through a reference to its base.
class FidgetCubeTest : public testing_support::ToyTest {
 public:
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();  // the skin buttons are user-interface widgets
    LoadToy(46);
    engine::GameObject* go = world().Find("FixgetCube");
    ASSERT_NE(go, nullptr);
    controller_ = go->GetComponent<FixgetCubeController>();
    ASSERT_NE(controller_, nullptr);
  }

  // Interface widgets are located by their rectangle, not by a place in the 3D scene. A missing
  // widget is recorded as a failure and gives (0, 0), so the test still runs on.
  Vec2 ScreenPointOfWidget(const std::string& name) {
    engine::RectTransform* rt = engine::FindUiRect(name);
    EXPECT_NE(rt, nullptr) << name;
    return rt ? engine::ScreenRectOf(rt).Center() : Vec2(0);
  }
  engine::Transform* cube() { return controller_->fixgetTrans.get(); }
  template <class T>
  T* Get(const std::string& name) {
    // The failure recorded here does not stop the test, and callers use the result straight away,
    // so the name must exist in the scene.
    engine::GameObject* go = world().Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Turns the cube so the face of `euler` (the cube's rotation that brings it to the camera) faces it.
  void Face(Vec3 euler) {
    // The rotation is set directly, without a drag, so the controller's own turning plays no part
    // in it. The frame that follows runs before any screen point is taken.
    cube()->SetRotation(engine::math::FromEuler(euler));
    Frame();
  }
  int Clicks(const std::string& clip) {
    int n = 0;
    for (const auto& p : audio().plays())
      if (p.clip == clip && !p.muted) ++n;
    return n;
  }

  // Gives the table's lambdas a public way to step a frame.
  void OneFrame() { Frame(); }
  // Presses `radius` pixels round `center` at `from` degrees clockwise from straight above and
  // circles clockwise on screen `degrees` in `steps` frames, then lifts the finger and lets one
  // more frame run.
  void CircleClockwise(Vec2 center, float radius, float from, float degrees, int steps) {
    // Sine goes to x and cosine to y, so 0 degrees is straight above the centre and 90 is to its
    // right. With radius 80 and a start of 10 degrees the finger lands about 14 pixels right of
    // the centre and 79 above it.
    auto at = [&](float deg) {
      const float a = (from + deg) * kPi / 180;
      return center + radius * Vec2(std::sin(a), std::cos(a));
    };
    PointerDown(at(0));
    // Sweeping 160 degrees in 20 steps moves the finger 8 degrees at a time. A negative sweep
    // circles counterclockwise.
    for (int i = 1; i <= steps; ++i) PointerMove(at(degrees * static_cast<float>(i) / steps));
    PointerUp();
    Frame();
  }

  FixgetCubeController* controller_ = nullptr;
};

// Cube rotations that bring each face to the camera.
const Vec3 kFront(0), kRight(0, 90, 0), kTop(-90, 0, 0), kLeft(0, -90, 0), kBottom(90, 0, 0), kBack(0, 180, 0);

TEST_F(FidgetCubeTest, EveryKindOfGadgetGetsActionAtThePressAndDeActionAtTheRelease) {
  struct Case {
    const char* gadget;
    Vec3 face;
    std::function<void(FidgetCubeTest&)> pressed;   // checked in the frame of the press
    std::function<void(FidgetCubeTest&)> released;  // checked after the release and 0.6 s
  };
  // The toggling gadgets start open, so their first press must leave isOpen false. No gadget
  // appears twice, which matters because the scene is not reloaded between cases.
  const Case cases[] = {
      {"Clicker_0", kFront,
       [](FidgetCubeTest& t) { EXPECT_FALSE(t.Get<ButtonClickVector>("Clicker_0")->isOpen) << "goes in first"; },
       [](FidgetCubeTest& t) {
         auto* b = t.Get<ButtonClickVector>("Clicker_0");
         // The move is given the 0.6 s after the release to arrive. A click count of one also
         // shows that letting go makes no second click.
         EXPECT_LT(glm::length(b->transform()->local_position() - b->_destination), 1e-4f);
         EXPECT_EQ(t.Clicks("gadget_clicker"), 1);
       }},
      {"Slider_0", kLeft, [](FidgetCubeTest& t) { EXPECT_FALSE(t.Get<ButtonClick>("Slider_0")->isOpen); },
       [](FidgetCubeTest& t) {
         auto* b = t.Get<ButtonClick>("Slider_0");
         EXPECT_NEAR(b->transform()->local_position().x, b->_default, 1e-4f) << "goes to _default first";
         EXPECT_EQ(t.Clicks("gadget_slide"), 1);
       }},
      {"Ratchet", kLeft, [](FidgetCubeTest& t) { EXPECT_TRUE(t.Get<ButtonClick>("Ratchet")->isChange); },
       [](FidgetCubeTest& t) {
         auto* b = t.Get<ButtonClick>("Ratchet");
         EXPECT_FALSE(b->isChange);
         EXPECT_NEAR(b->transform()->local_euler_angles().z, 30.0f, 0.01f);
         EXPECT_EQ(t.Clicks("gadget_ratchet"), 1) << "its own source";
         EXPECT_FALSE(b->audioSource->is_playing()) << "paused at the end of the turn";
       }},
      {"Joystick", kRight, [](FidgetCubeTest& t) { EXPECT_TRUE(t.Get<ButtonJoystick>("Joystick")->is_interactive()); },
       [](FidgetCubeTest& t) {
         auto* j = t.Get<ButtonJoystick>("Joystick");
         EXPECT_FALSE(j->is_interactive());
         EXPECT_LT(engine::math::Angle(j->transform()->local_rotation(), j->rotation_start()), 0.01f) << "sprang back";
         EXPECT_EQ(t.Clicks("gadget_stick_return"), 1);
         EXPECT_EQ(engine::device::RecordedVibrations().size(), 1u) << "one buzz once back";
       }},
      {"Buzzer", kRight, [](FidgetCubeTest& t) { EXPECT_TRUE(t.Get<ButtonVibration>("Buzzer")->is_check()); },
       [](FidgetCubeTest& t) {
         EXPECT_FALSE(t.Get<ButtonVibration>("Buzzer")->is_check());
         // The count is taken 0.6 s after the release, so one more frame that adds nothing shows
         // the buzzing has ended.
         const size_t n = engine::device::RecordedVibrations().size();
         EXPECT_GE(n, 2u) << "buzzes every held frame";
         t.OneFrame();
         EXPECT_EQ(engine::device::RecordedVibrations().size(), n) << "and stops when let go";
       }},
      {"Dial", kTop, [](FidgetCubeTest& t) { EXPECT_TRUE(t.Get<ButtonRotate>("Dial")->is_check()); },
       [](FidgetCubeTest& t) { EXPECT_FALSE(t.Get<ButtonRotate>("Dial")->is_check()); }},
      {"Gear_0", kBottom, [](FidgetCubeTest& t) { EXPECT_TRUE(t.Get<FidgetCube_Gear>("Gear_0")->is_check()); },
       [](FidgetCubeTest& t) { EXPECT_FALSE(t.Get<FidgetCube_Gear>("Gear_0")->is_check()); }},
      {"Rocker", kBack,
       [](FidgetCubeTest& t) {
         auto* r = t.Get<Button_2>("Rocker");
         EXPECT_FALSE(r->isOpen);
         // The rocker has its closed pose already in the frame of the press, while the clicker and
         // the pen are given time to travel.
         EXPECT_LT(glm::length(r->transform()->local_euler_angles() - r->stateClose), 0.01f) << "snaps at once";
         EXPECT_EQ(t.Clicks("gadget_rocker"), 1);
       },
       [](FidgetCubeTest& t) { EXPECT_FALSE(t.Get<Button_2>("Rocker")->isOpen); }},
      {"PenClicker", kBack, [](FidgetCubeTest& t) { EXPECT_FALSE(t.Get<FidgetPen>("PenClicker")->isOpen); },
       [](FidgetCubeTest& t) {
         auto* p = t.Get<FidgetPen>("PenClicker");
         EXPECT_LT(glm::length(p->transform()->local_position() - p->posEnd), 1e-4f);
         EXPECT_EQ(t.Clicks("pen_click"), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gadget);
    // Cleared for each gadget, so that an expected count of one means this gadget's sound and not
    // an earlier one's.
    audio().ClearPlays();
    engine::device::ClearRecorded();
    Face(c.face);
    // Taken after Face, as the pose that the press, the release and the wait must leave unchanged.
    const Quat pose = cube()->rotation();
    PointerDown(ScreenPointOf(c.gadget));
    // These two checks stop the test if the press missed, since the next line follows the
    // now_action pointer.
    ASSERT_TRUE(controller_->is_check());
    ASSERT_NE(controller_->now_action(), nullptr);
    EXPECT_EQ(controller_->now_action()->game_object()->name(), c.gadget);
    c.pressed(*this);
    Frame();
    PointerUp();
    // The release lets go of the gadget at once, while its movement may still run on during the
    // wait below.
    EXPECT_FALSE(controller_->is_check());
    EXPECT_EQ(controller_->now_action(), nullptr);
    Advance(0.6f);
    c.released(*this);
    EXPECT_FALSE(controller_->is_rotate()) << "a gadget press never turns the cube";
    EXPECT_LT(engine::math::Angle(cube()->rotation(), pose), 1e-3f);
  }
}

TEST_F(FidgetCubeTest, TheJoystickLeansTowardsTheFingerWhileHeld) {
  Face(kRight);
  auto* stick = Get<ButtonJoystick>("Joystick");
  const Vec2 at = ScreenPointOf("Joystick");
  PointerDown(at);
  ASSERT_TRUE(stick->is_interactive());
  // The finger stays down from right to above to left, so the stick must follow the current
  // position and not only the first movement.
  for (Vec2 d : {Vec2(120, 0), Vec2(0, 120), Vec2(-120, 0)}) {
    PointerMove(at + d);
    const Vec3 fwd = stick->transform()->forward();
    // Depth is dropped and the lean compared with the drag on the screen plane. For the drag (120,
    // 0) the product is positive just when the stick points to the right.
    EXPECT_GT(glm::dot(Vec3(fwd.x, fwd.y, 0), Vec3(d, 0)), 0.0f) << "leans the finger's way";
    EXPECT_GT(engine::math::Angle(stick->transform()->local_rotation(), stick->rotation_start()), 5.0f);
  }
  PointerUp();
}

TEST_F(FidgetCubeTest, PressOnTheBodyOrBesideTheCubeTurnsItWhileTheFingerMoves) {
  // Both points are worked out before the first pass, while the cube still has its opening pose.
  // The loop variable is a copy, so it can be moved along with the finger.
  for (Vec2 start : {ScreenPointOf("Face_Clickers") + Vec2(0, -150), Vec2(60, 300)}) {
    SCOPED_TRACE(testing::Message() << "press at " << start.x << ", " << start.y);
    PointerDown(start);
    ASSERT_TRUE(controller_->is_rotate());
    EXPECT_FALSE(controller_->is_check());
    PointerMove(start + Vec2(3, 0));  // the first step points from where the last drag ended
    // Slow or fast, each frame turns 2 degrees about world y for a sideways drag.
    for (float step : {1.0f, 40.0f}) {
      const Quat before = cube()->rotation();
      PointerMove(start + Vec2(3 + step, 0));
      // Multiplying by the inverse of the earlier rotation leaves only this frame's turn, in world
      // axes, whatever pose the cube had before.
      const Quat turn = cube()->rotation() * glm::inverse(before);
      EXPECT_NEAR(engine::math::Angle(cube()->rotation(), before), 2.0f, 0.01f);
      // This vector points from the cube to the camera. Two degrees to the right carry it to x =
      // sin 2, about 0.035, and a turn the other way would make x negative.
      const Vec3 front = turn * Vec3(0, 0, -1);
      EXPECT_GT(front.x, 0.0f) << "dragging right turns the near side right";
      // Keeps the finger at start + 3 in x: the moves end 4 and then 44 pixels from the first
      // press, so they really cover 1 and 40 pixels.
      start += Vec2(step, 0);
    }
    // Upwards: about world x, the near side rising.
    const Quat before = cube()->rotation();
    // The finger is already at start + 3, so this step goes straight up by 50 pixels with no
    // sideways part.
    PointerMove(start + Vec2(3, 50));
    EXPECT_NEAR(engine::math::Angle(cube()->rotation(), before), 2.0f, 0.01f);
    EXPECT_GT((cube()->rotation() * glm::inverse(before) * Vec3(0, 0, -1)).y, 0.0f);
    // A finger held still turns nothing.
    const Quat held = cube()->rotation();
    Frame();
    Frame();
    EXPECT_LT(engine::math::Angle(cube()->rotation(), held), 1e-4f);
    PointerUp();
    EXPECT_FALSE(controller_->is_rotate());
  }
  // Covers both presses: turning the cube plays no sound at all.
  EXPECT_TRUE(audio().plays().empty());
}

TEST_F(FidgetCubeTest, TouchesOverTheSkinButtonsOrWithTurningOffDoNothing) {
  const Quat pose = cube()->rotation();
  // A skin button: the press is the interface's; the click changes the cube's skin.
  engine::MaterialPtr body = controller_->_mainMaterials;
  const engine::TexturePtr first = body->main_texture;
  const Vec2 skin = ScreenPointOfWidget("Skin_2");
  PointerDown(skin);
  EXPECT_FALSE(controller_->is_rotate());
  PointerMove(skin + Vec2(5, 5));
  // The finger slid by 5 pixels in each direction, yet the release still counts as a click on the
  // button.
  PointerUp();
  EXPECT_LT(engine::math::Angle(cube()->rotation(), pose), 1e-4f);
  EXPECT_NE(body->main_texture, first);
  EXPECT_EQ(body->main_texture->name, "skin_peach");

  controller_->useRotate = false;
  // A press at this same point turns the cube in the test above, so useRotate alone makes the
  // difference here.
  PointerDown({60, 300});
  Drag({60, 300}, {300, 500}, 10);
  PointerUp();
  EXPECT_FALSE(controller_->is_rotate());
  EXPECT_LT(engine::math::Angle(cube()->rotation(), pose), 1e-4f);
}

TEST_F(FidgetCubeTest, CirclingTheDialTurnsItWithTheFingerAndTheGearsTurnTogether) {
  Face(kTop);
  auto* dial = Get<ButtonRotate>("Dial");
  const Vec2 c = ScreenPointOf("DialCenter");
  // Down the right half, then down the left half (each step within one half adds its change exactly).
  CircleClockwise(c, 80, 10, 160, 20);
  EXPECT_NEAR(dial->wheelAngle, 160.0f, 0.01f);
  // Starts at 190 degrees, so neither arc crosses the vertical line through the centre: the first
  // runs from 10 to 170, this one from 190 to 350. The finger is lifted in between, and the angle
  // carries on from 160.
  CircleClockwise(c, 80, 190, 160, 20);
  EXPECT_NEAR(dial->wheelAngle, 320.0f, 0.01f) << "clockwise circling adds on both halves";
  EXPECT_NEAR(world().Find("DialWheel")->transform()->local_euler_angles().z, 40.0f, 0.01f) << "-320 about z";
  EXPECT_GT(Clicks("gadget_roll_loop"), 0) << "rolls while the finger moves";
  EXPECT_FALSE(dial->audioSource->is_playing()) << "and stops once let go";

  // Within 20 pixels of the centre nothing turns, but the rolling sound still plays.
  audio().ClearPlays();
  const float before = dial->wheelAngle;
  // A radius of 12 lies inside the still zone of 20 pixels, so even a sweep of 300 degrees must
  // leave the angle exactly as it was.
  CircleClockwise(c, 12, 10, 300, 20);
  EXPECT_EQ(dial->wheelAngle, before);
  EXPECT_GT(Clicks("gadget_roll_loop"), 0);

  Face(kBottom);
  auto* g0 = Get<FidgetCube_Gear>("Gear_0");
  auto* g1 = Get<FidgetCube_Gear>("Gear_1");
  // Runs counterclockwise from 150 to 30 degrees, 6 degrees a step, and so stays in the right
  // half.
  CircleClockwise(ScreenPointOf("GearCenter_0"), 40, 150, -120, 20);
  EXPECT_NEAR(g0->wheelAngle, -120.0f, 1.0f);
  EXPECT_EQ(g1->wheelAngle, g0->wheelAngle) << "the meshing gear follows";
  const float z0 = world().Find("GearWheel_0")->transform()->local_euler_angles().z;
  // Both gears hold the same wheelAngle of -120, but this wheel is drawn with the opposite sign:
  // -120 about z reads as 240, against 120 for the first.
  const float z1 = world().Find("GearWheel_1")->transform()->local_euler_angles().z;
  EXPECT_NEAR(z0, 120.0f, 1.0f);
  EXPECT_NEAR(z1, 240.0f, 1.0f) << "and turns the other way";
}

TEST_F(FidgetCubeTest, WithSoundOffGadgetsStillMoveSilentlyAndOwnSourcesAreMuted) {
  settings().SetIsSoundOn(false);
  Frame();
  EXPECT_TRUE(Get<ButtonRotate>("Dial")->audioSource->mute());
  EXPECT_TRUE(controller_->audioSource->mute());
  Face(kLeft);
  TapObject("Ratchet");
  Advance(0.6f);
  EXPECT_NEAR(world().Find("Ratchet")->transform()->local_euler_angles().z, 30.0f, 0.01f);
  EXPECT_FALSE(Get<ButtonClick>("Ratchet")->audioSource->is_playing());
  Face(kFront);
  TapObject("Clicker_3");
  Advance(0.3f);
  EXPECT_FALSE(Get<ButtonClickVector>("Clicker_3")->isOpen);
  // Silent gadgets may still leave records, so each one must be marked as muted; an empty list
  // passes as well.
  for (const auto& p : audio().plays()) EXPECT_TRUE(p.muted) << p.clip;
  EXPECT_EQ(Clicks("gadget_clicker") + Clicks("gadget_ratchet"), 0);
  settings().SetIsSoundOn(true);
  // No frame runs after the setting changes, so the dial's source has to be unmuted at once.
  EXPECT_FALSE(Get<ButtonRotate>("Dial")->audioSource->mute());
}

}  // namespace
