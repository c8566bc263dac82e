// Switch board on its real scene: presses where a switch is drawn, frames
// advanced at 60 fps, state, poses, lights and clicks asserted.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "toys/Game_10/game_play_1.hpp"
#include "toys/Game_10/switch_button.hpp"
#include "toys/Game_10/switch_button_3d.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Vec3;
using Game_10::ButtonState;
using Game_10::SwitchButton3D;
using Tessel::GameAdd::Game_10::GamePlay_1;
using Tessel::GameAdd::Game_10::SwitchButton;

constexpr float kFrame = 1.0f / 60.0f;

// Compares rotations rather than Euler numbers, so 370 and 10 degrees count as the same pose.
float AngleTo(const engine::Transform* t, Vec3 euler) {
  return engine::math::Angle(t->local_rotation(), engine::math::FromEuler(euler));
}

class SwitchBoardTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(10);
  }
  // Returns null both when no object has that name and when the object is not a switch of this
  // kind.
  SwitchButton3D* sw3d(const std::string& name) {
    engine::GameObject* go = world().Find(name);
    return go ? go->GetComponent<SwitchButton3D>() : nullptr;
  }
  SwitchButton* flat(const std::string& name) {
    engine::GameObject* go = world().Find(name);
    return go ? go->GetComponent<SwitchButton>() : nullptr;
  }
  // Lists every play recorded so far in this test, oldest first. Nothing clears the record, so
  // expected lists grow with each click.
  std::vector<std::string> clips() {
    std::vector<std::string> out;
    for (const auto& p : audio().plays()) out.push_back(p.clip);
    return out;
  }
  // Frames until the switch's flip has ended (or `limit`).
  int FramesUntilIdle(SwitchButton3D* s, int limit = 30) {
    // Returns 0 for a switch already at rest. A result equal to `limit` can mean that the flip
    // never ended, so callers check the state afterwards.
    int n = 0;
    while (s->nowIe && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }
};

TEST_F(SwitchBoardTest, EverySwitchStartsOffOnTheTapLayer) {
  auto* ctrl = world().FindObjectOfType<GamePlay_1>();
  ASSERT_NE(ctrl, nullptr);
  const auto switches = world().FindObjectsOfType<SwitchButton3D>();
  const auto flats = world().FindObjectsOfType<SwitchButton>();
  EXPECT_EQ(switches.size(), 8u);  // 3 toggles, 3 rockers, 2 sliders
  EXPECT_EQ(flats.size(), 3u);
  for (SwitchButton3D* s : switches) {
    SCOPED_TRACE(s->game_object()->name());
    EXPECT_FALSE(s->isOn);
    // `nowState` points at one of the switch's own two pose members, so addresses are compared,
    // not values.
    EXPECT_EQ(s->nowState, &s->stateOff);
    EXPECT_FALSE(s->nowIe);
    ASSERT_TRUE(s->trans);
    ASSERT_TRUE(s->audioChangeClip);
    EXPECT_EQ(s->trans->local_position(), s->stateOff.pos);
    EXPECT_LT(AngleTo(s->trans.get(), s->stateOff.rot), 0.01f);
    ASSERT_TRUE(s->pointLight);
    EXPECT_FALSE(s->pointLight->active_self());
    // The mask has one bit per layer; a switch whose bit is missing could not be tapped at all.
    EXPECT_NE(ctrl->m_layerCheck & (1u << s->game_object()->layer()), 0u);
    EXPECT_NE(s->GetComponent<engine::Collider>(), nullptr);
  }
  for (SwitchButton* f : flats) {
    SCOPED_TRACE(f->game_object()->name());
    ASSERT_TRUE(f->_sprite);
    EXPECT_EQ(f->_sprite->sprite, f->_Sprite_Off);
    EXPECT_NE(f->_Sprite_On, f->_Sprite_Off);
    EXPECT_TRUE(f->audioClip);
    EXPECT_NE(ctrl->m_layerCheck & (1u << f->game_object()->layer()), 0u);
  }
  // Only the switch layer is tested: the board and the panels under the switches are not.
  EXPECT_EQ(ctrl->m_layerCheck & 1u, 0u);
}

TEST_F(SwitchBoardTest, ToggleFlipsInATenthOfASecondThenLightsItsLamp) {
  SwitchButton3D* s = sw3d("Toggle_0");
  ASSERT_NE(s, nullptr);
  // The frame of the press starts the flip but leaves the pose at its start. The release frame
  // brings it to 1/6 and the two frames after that to 3/6, the half way point checked below.
  PointerDown(ScreenPointOf("Toggle_0"));
  EXPECT_TRUE(s->isOn);
  EXPECT_TRUE(s->nowIe);
  EXPECT_EQ(clips(), std::vector<std::string>{"switch_clack"});
  // The click goes through the shared source that the fixture made, not through one on the switch.
  EXPECT_EQ(audio().plays()[0].source, "SoundBase");
  PointerUp();
  Frame();
  Frame();
  // Three frames in: half way, lamp still dark.
  EXPECT_LT(AngleTo(s->trans.get(), (s->stateOff.rot + s->stateOn.rot) * 0.5f), 0.5f);
  EXPECT_FALSE(s->pointLight->active_self());
  // Counts only the frames left after the three already run, hence the 3 added below. Six steps of
  // 1/60 s make 0.1 s, but their rounded sum may fall just short and need a seventh.
  const int more = FramesUntilIdle(s);
  // 0.1 s at 60 fps: the routine ends on the sixth or seventh frame after the press.
  EXPECT_GE(more + 3, 6);
  EXPECT_LE(more + 3, 7);
  EXPECT_EQ(s->nowState, &s->stateOn);
  EXPECT_EQ(s->trans->local_position(), s->stateOn.pos);
  EXPECT_TRUE(s->pointLight->active_self());
  EXPECT_EQ(clips().size(), 1u);
}

TEST_F(SwitchBoardTest, TapsDuringAFlipAreDroppedAndTheNextOneFlipsBack) {
  SwitchButton3D* s = sw3d("Rocker_1");
  Tap(ScreenPointOf("Rocker_1"));
  // A tap takes two frames, so the flip is about 1/6 done and the next press falls well inside it.
  ASSERT_TRUE(s->nowIe);
  Tap(ScreenPointOf("Rocker_1"));  // still moving: dropped
  EXPECT_TRUE(s->isOn);
  // A dropped tap is silent too: the list still holds the click of the first one only.
  EXPECT_EQ(clips(), std::vector<std::string>{"switch_toggle"});
  FramesUntilIdle(s);
  ASSERT_TRUE(s->isOn);
  ASSERT_TRUE(s->pointLight->active_self());
  // The reverse flip starts from the stored "on" pose, not the last interpolated angle.
  PointerDown(ScreenPointOf("Rocker_1"));
  EXPECT_FALSE(s->isOn);
  EXPECT_LT(AngleTo(s->trans.get(), s->stateOn.rot), 0.01f);
  PointerUp();
  FramesUntilIdle(s);
  EXPECT_EQ(s->nowState, &s->stateOff);
  EXPECT_FALSE(s->pointLight->active_self());
  EXPECT_EQ(clips(), (std::vector<std::string>{"switch_toggle", "switch_toggle"}));
}

TEST_F(SwitchBoardTest, AFlipEndsExactlyInItsPoseAtAnyFrameRate) {
  // A slow frame can carry the flip from part way straight past its end.
  for (float dt : {kFrame, 1.0f / 24.0f, 0.07f, 0.25f}) {
    // The scene is not reloaded between frame rates, so each switch carries its state over and the
    // four passes flip it on, off, on and off. Both directions are covered this way.
    for (const char* name : {"Toggle_0", "Rocker_2", "Slider_1"}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(dt) + " s a frame");
      SwitchButton3D* s = sw3d(name);
      ASSERT_NE(s, nullptr);
      const bool was_on = s->isOn;
      PointerDown(ScreenPointOf(name));
      PointerUp();
      // The press and release ran at 1/60 s, so about 0.017 s is already done. At 0.07 s a frame
      // the flip then goes to 0.087 s and next to 0.157 s, past its end at 0.1 s, and must be held
      // to the final pose.
      for (int n = 0; s->nowIe && n < 30; ++n) Frame(dt);
      ASSERT_FALSE(s->nowIe);
      const ButtonState& want = was_on ? s->stateOff : s->stateOn;
      EXPECT_EQ(s->isOn, !was_on);
      EXPECT_EQ(s->trans->local_position(), want.pos);
      EXPECT_LT(AngleTo(s->trans.get(), want.rot), 0.01f);
      EXPECT_EQ(s->pointLight->active_self(), s->isOn);
    }
  }
}

TEST_F(SwitchBoardTest, AnglesAreLerpedAsPlainNumbersTheLongWay) {
  SwitchButton3D* s = sw3d("Toggle_1");
  // The two poses are 20 degrees apart the short way and 340 the long way. After one step the
  // routes are already far apart, at 293.3 degrees against 353.3, so the tolerance cannot mix them
  // up.
  s->stateOff.rot = Vec3(350, 0, 0);
  s->stateOn.rot = Vec3(10, 0, 0);
  // The switch is already resting in its old off pose, so the transform is moved to match the new
  // one.
  s->trans->SetLocalEulerAngles(s->stateOff.rot);
  PointerDown(ScreenPointOf("Toggle_1"));
  PointerUp();  // t = 1/6: 350 - 340/6, not 350 + 20/6
  EXPECT_LT(AngleTo(s->trans.get(), Vec3(350.0f - 340.0f / 6.0f, 0, 0)), 0.1f);
  Frame();
  Frame();  // t = 1/2: 180 degrees, the far side
  EXPECT_LT(AngleTo(s->trans.get(), Vec3(180, 0, 0)), 0.1f);
}

TEST_F(SwitchBoardTest, TheLampFollowsItsOwnStateNotTheSwitch) {
  SwitchButton3D* s = sw3d("Toggle_2");
  // The end of a flip inverts the lamp's own active state instead of copying `isOn`. A lamp that
  // starts lit therefore goes dark when its switch turns on.
  s->pointLight->SetActive(true);  // lit when the scene opens
  Tap(ScreenPointOf("Toggle_2"));
  FramesUntilIdle(s);
  EXPECT_TRUE(s->isOn);
  EXPECT_FALSE(s->pointLight->active_self());
}

TEST_F(SwitchBoardTest, FlatSwitchTogglesAndClicksOnEveryTap) {
  SwitchButton* f = flat("Flat_1");
  ASSERT_NE(f, nullptr);
  const engine::Vec2 at = ScreenPointOf("Flat_1");
  Tap(at);
  EXPECT_EQ(f->_sprite->sprite, f->_Sprite_On);
  // No waiting between taps: a flat switch has no flip to finish, so unlike the other kind it
  // accepts each one.
  Tap(at);
  EXPECT_EQ(f->_sprite->sprite, f->_Sprite_Off);
  Tap(at);
  EXPECT_EQ(f->_sprite->sprite, f->_Sprite_On);
  EXPECT_EQ(clips(), (std::vector<std::string>{"ui_tap", "ui_tap", "ui_tap"}));
  // A tap reaches one object only: the neighbours stay off.
  EXPECT_EQ(flat("Flat_0")->_sprite->sprite, flat("Flat_0")->_Sprite_Off);
  EXPECT_EQ(flat("Flat_2")->_sprite->sprite, flat("Flat_2")->_Sprite_Off);
}

TEST_F(SwitchBoardTest, SoundOffStillAnimatesAndSwapsSilently) {
  // Set before the taps, since the point is that poses, lamp and sprite change as usual while no
  // play is recorded.
  settings().SetIsSoundOn(false);
  SwitchButton3D* s = sw3d("Toggle_0");
  Tap(ScreenPointOf("Toggle_0"));
  Tap(ScreenPointOf("Flat_0"));
  FramesUntilIdle(s);
  EXPECT_TRUE(s->isOn);
  EXPECT_TRUE(s->pointLight->active_self());
  EXPECT_EQ(flat("Flat_0")->_sprite->sprite, flat("Flat_0")->_Sprite_On);
  EXPECT_TRUE(audio().plays().empty());
  EXPECT_TRUE(engine::device::RecordedVibrations().empty());
}

TEST_F(SwitchBoardTest, TapsOnBareBoardOrOverTheInterfaceDoNothing) {
  // Between the toggles on the panel: nothing on the switch layer.
  const engine::Vec2 a = ScreenPointOf("Toggle_0"), b = ScreenPointOf("Toggle_1");
  Tap((a + b) * 0.5f);
  // A user-interface panel over a switch takes the tap.
  engine::GameObject* canvas = engine::CreateUiObject("Overlay");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* panel = engine::CreateUiObject("Panel", canvas->transform());
  panel->AddComponent<engine::Image>();
  // The panel is centred on the pixel of Toggle_1, measured from the bottom left corner. The
  // canvas has no scaler, so its units are taken as pixels.
  panel->GetComponent<engine::RectTransform>()->Place({0, 0}, b, {200, 200});
  // Lets the new panel take its place in the interface before the tap is tested against it.
  Frame();
  Tap(b);
  // One check covers both taps, as neither may have made a sound or turned a switch on.
  EXPECT_TRUE(audio().plays().empty());
  for (SwitchButton3D* s : world().FindObjectsOfType<SwitchButton3D>()) EXPECT_FALSE(s->isOn);
}

TEST_F(SwitchBoardTest, HitOnABodysChildColliderReachesTheBodyOwner) {
  // A flat switch on a kinematic body whose collider sits on a child, in the gap between the sliders.
  engine::GameObject* owner = engine::GameObject::Create("BodySwitch");
  owner->transform()->SetPosition(Vec3(0, -1.85f, -0.5f));
  // A kinematic body is not pulled down by gravity, so the switch stays where the tap is aimed.
  owner->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  auto* sprite = owner->AddComponent<engine::SpriteRenderer>();
  auto* f = owner->AddComponent<SwitchButton>();
  f->_sprite = sprite;
  // Two separate texture objects, because the check compares pointers: the on and off sprites must
  // differ even though neither has a picture.
  f->_Sprite_Off = std::make_shared<engine::TextureData>();
  f->_Sprite_On = std::make_shared<engine::TextureData>();
  // Borrowed from a switch of the scene, which is why "ui_tap" is the clip expected at the end.
  f->audioClip = flat("Flat_0")->audioClip;
  sprite->sprite = f->_Sprite_Off;
  engine::GameObject* child = engine::GameObject::Create("Hit", owner->transform());
  child->AddComponent<engine::BoxCollider>()->size = Vec3(0.3f);
  // The physics layer of a compound body is its owner's: put both on the switch layer.
  owner->SetLayerRecursive(8);
  // Runs a few frames so that the new body, collider and component are in play before the tap.
  Advance(0.1f);
  engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(owner->transform()->position());
  Tap({p.x, p.y});
  // The ray reports the child that carries the collider, while the sprite that changes belongs to
  // the owner. The tap must be passed on to the object with the body.
  EXPECT_EQ(world().FindObjectOfType<GamePlay_1>()->last_hit().game_object, child);
  EXPECT_EQ(sprite->sprite, f->_Sprite_On);
  EXPECT_EQ(clips(), std::vector<std::string>{"ui_tap"});
  EXPECT_FALSE(sw3d("Slider_0")->isOn);
  EXPECT_FALSE(sw3d("Slider_1")->isOn);
}

TEST_F(SwitchBoardTest, HomeBtnLoadsTheStartUpScene) {
  // The scene registry outlives this test, so the entry for index 0 is copied before it is
  // replaced and put back afterwards.
  const engine::SceneInfo* previous = engine::SceneRegistry::Find(0);
  std::optional<engine::SceneInfo> saved;
  if (previous) saved = *previous;
  engine::SceneRegistry::Register({.index = 0, .name = "StartUp", .build = [] { engine::GameObject::Create("StartUpMarker"); }});
  world().Find("GamePlay")->SendMessage("HomeBtn");
  Advance(0.1f);
  // Restored before the assertions, because a failing ASSERT leaves the test at once and the
  // replacement would stay registered for later tests.
  if (saved) engine::SceneRegistry::Register(*saved);
  ASSERT_NE(world().active_scene(), nullptr);
  EXPECT_EQ(world().active_scene()->build_index, 0);
  EXPECT_NE(world().Find("StartUpMarker"), nullptr);
  // The board's switches must be gone, which shows that the start-up scene replaced the toy and
  // was not added beside it.
  EXPECT_EQ(world().FindObjectOfType<SwitchButton3D>(), nullptr);
}

TEST_F(SwitchBoardTest, DumpShowsTheSwitchFields) {
  // Two frames only, so the dump is taken while the flip is under way: `isOn` has changed, but
  // `nowState` moves to the new pose only when the flip ends.
  Tap(ScreenPointOf("Toggle_0"));
  const std::string dump = world().DumpScenes().dump();
  for (const char* key : {"audioChangeClip", "stateOn", "stateOff", "nowState", "pointLight", "trans", "isOn", "nowIe",
                          "_sprite", "_Sprite_On", "_Sprite_Off", "audioClip", "m_Distance_Check", "m_layerCheck"})
    EXPECT_NE(dump.find(std::string("\"") + key + "\""), std::string::npos) << key;
  EXPECT_NE(dump.find("\"is\":\"stateOff\""), std::string::npos);  // mid-flip: still resting from off
}

}  // namespace
