// The fireworks scene driven by the pointer: bursts, their lifetime, the
// bang, vibration on release only, and the global listener volume rule.
#include "toys/Game_13/fire_work.hpp"
#include "toys/Game_13/firework_burst.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/toys/toy_fixture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Plays the fireworks scene through simulated presses, drags and taps, then checks what the world,
// the audio plays and the vibrations recorded. A burst is counted as a live FireworkBurst
// component, so the count falls again once its object is gone. Pressing and dragging should only
// run MiniFirework; the burst, the bang and the buzz belong to the release. Listener volume is
// shared by the whole process, so the fixture sets it to 1 before and after each test.
class FireWorkTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine::AudioListener::SetVolume(1);
    LoadToy(13);
    // Dropped after loading, so Bangs() counts only what the test's own input sets off.
    audio().ClearPlays();
  }
  // The volume is restored after the base teardown, so a value written during that teardown is
  // overwritten as well.
  void TearDown() override {
    ToyTest::TearDown();
    engine::AudioListener::SetVolume(1);  // process-wide: never leak a silenced listener into other tests
  }
  std::vector<engine::GameObject*> Bursts() {
    std::vector<engine::GameObject*> out;
    for (auto* b : world().FindObjectsOfType<Game_13::FireworkBurst>()) out.push_back(b->game_object());
    return out;
  }
  int Bangs() {
    int n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "firework_bang" ? 1 : 0;
    return n;
  }
  engine::ParticleSystem* Mini() { return world().Find("MiniFirework")->GetComponent<engine::ParticleSystem>(); }
  engine::Vec3 WorldAt(engine::Vec2 pixel) {
    return engine::Camera::main()->ScreenToWorldPoint(engine::Vec3(pixel, 0));
  }
};

TEST_F(FireWorkTest, PressAndReleaseGivesOneBurstAtTheFingerThatIsGoneFiveSecondsLater) {
  const engine::Vec2 at(300, 820);
  PointerDown(at);
  EXPECT_TRUE(Mini()->is_playing());
  EXPECT_TRUE(engine::device::RecordedVibrations().empty()) << "pressing does not vibrate";
  PointerUp();
  EXPECT_FALSE(Mini()->is_playing());
  auto bursts = Bursts();
  ASSERT_EQ(bursts.size(), 1u);
  engine::Vec3 p = bursts[0]->transform()->position(), w = WorldAt(at);
  EXPECT_NEAR(p.x, w.x, 1e-3f);
  EXPECT_NEAR(p.y, w.y, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f) << "the copy keeps its own z";
  EXPECT_EQ(Bangs(), 1);
  EXPECT_EQ(engine::device::RecordedVibrations().size(), 1u);
  // The two advances bracket the lifetime: still there at about 4.8 s, gone at about 5.1 s, with
  // slack for frame rounding.
  Advance(4.8f);
  EXPECT_EQ(Bursts().size(), 1u);
  Advance(0.3f);
  EXPECT_TRUE(Bursts().empty());
}

TEST_F(FireWorkTest, MiniFireworkFollowsTheHeldFingerAndDragsDoNotVibrate) {
  PointerDown({200, 500});
  // The drag ends with the finger still down, so there must be no burst or buzz until PointerUp
  // below.
  Drag({200, 500}, {500, 900}, 10);
  engine::Vec3 mini = world().Find("MiniFirework")->transform()->position(), w = WorldAt({500, 900});
  EXPECT_NEAR(mini.x, w.x, 1e-3f);
  EXPECT_NEAR(mini.y, w.y, 1e-3f);
  EXPECT_TRUE(Bursts().empty());
  EXPECT_TRUE(engine::device::RecordedVibrations().empty());
  PointerUp();
  EXPECT_EQ(engine::device::RecordedVibrations().size(), 1u);
}

TEST_F(FireWorkTest, FastTapsOverlapAndEachBurstEndsFiveSecondsAfterItsTap) {
  // Taps fall at about 0, 1 and 2 s and are checked at about 5.1, 6.1 and 7.1 s, leaving 2, 1 and
  // 0 bursts. A lifetime shared between bursts or restarted by a later tap would break these
  // counts.
  Tap({200, 600});
  Advance(1.0f);
  Tap({500, 900});
  Advance(1.0f);
  Tap({360, 700});
  EXPECT_EQ(Bursts().size(), 3u);
  EXPECT_EQ(Bangs(), 3);
  EXPECT_EQ(engine::device::RecordedVibrations().size(), 3u);
  Advance(3.1f);  // 5.1 s after the first tap
  EXPECT_EQ(Bursts().size(), 2u);
  Advance(1.0f);
  EXPECT_EQ(Bursts().size(), 1u);
  Advance(1.0f);
  EXPECT_TRUE(Bursts().empty());
}

TEST_F(FireWorkTest, APressOnTheOverlaysButtonsSetsOffNothing) {
  // The overlay's three buttons along the top edge, as the play view lays them out.
  engine::GameObject* canvas = engine::CreateUiObject("Overlay");
  canvas->AddComponent<engine::Canvas>();
  const std::vector<engine::Vec2> buttons = {{80, 1200}, {560, 1200}, {650, 1200}};
  for (engine::Vec2 at : buttons) {
    engine::GameObject* b = engine::CreateUiObject("Button", canvas->transform());
    b->AddComponent<engine::Image>();
    b->GetComponent<engine::RectTransform>()->Place({0, 0}, at, {90, 90});
  }
  Frame();
  // Where the press began decides the whole gesture: one starting at (80, 1200) and released at
  // (80, 900), over open sky, must still give no burst.
  for (engine::Vec2 at : buttons) {
    PointerDown(at);
    EXPECT_FALSE(Mini()->is_playing());
    PointerMove(at + engine::Vec2(0, -300));  // slides off the button before lifting
    PointerUp();
  }
  Advance(0.2f);
  EXPECT_TRUE(Bursts().empty());
  EXPECT_EQ(Bangs(), 0);
  EXPECT_TRUE(engine::device::RecordedVibrations().empty());
  // Beside the buttons the sky still answers.
  Tap({320, 700});
  EXPECT_EQ(Bursts().size(), 1u);
}

TEST_F(FireWorkTest, NoVibrationWhenVibrationIsOff) {
  settings().SetIsVibration(false);
  Tap({360, 700});
  EXPECT_EQ(Bursts().size(), 1u);
  EXPECT_TRUE(engine::device::RecordedVibrations().empty());
}

TEST_F(FireWorkTest, EveryTemplateIsChosenAndEachBurstsIntoItsPattern) {
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    Tap({360, 700});
    // Earlier bursts live through several rounds and are seen again; the set ignores the repeats.
    for (auto* b : Bursts()) seen.insert(b->name());
    Advance(0.2f);
  }
  // Equality also fails on an unexpected name, so a new template or a renamed copy has to be added
  // here.
  EXPECT_EQ(seen, (std::set<std::string>{"Firework_Ring", "Firework_Willow", "Firework_Crackle"}));
}

TEST_F(FireWorkTest, SwitchingSoundSetsTheGlobalListenerVolume) {
  // The volume is read straight after each switch with no frame between, so the change has to be
  // applied at once.
  settings().SetIsSoundOn(false);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  settings().SetIsSoundOn(true);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  settings().SetIsSoundOn(false);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  // Leaving the toy gives the app-wide volume back, so sound turned on in another toy is heard.
  world().LoadSceneImmediate(51);
  Frame();
  // Sound is still switched off here, so the 1 can only come from leaving the toy, not from the
  // setting.
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  settings().SetIsSoundOn(true);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(FireWorkTest, TheBangIsSilentWhileSoundIsOffEvenWithTheListenerAtFullVolume) {
  // Sound already off when the toy opens; the listener is at 1 (it is not set at creation).
  settings().SetIsSoundOn(false);
  // Switching sound off while the first copy of the toy was loaded took the listener to 0, so it
  // is raised by hand before reloading.
  engine::AudioListener::SetVolume(1);
  LoadToy(13);
  audio().ClearPlays();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  Tap({360, 700});
  EXPECT_EQ(Bursts().size(), 1u) << "the burst and the buzz stay";
  EXPECT_EQ(engine::device::RecordedVibrations().size(), 1u);
  // With the listener at 1, this zero means the bang was never played, not merely played at no
  // volume.
  EXPECT_EQ(Bangs(), 0);
  settings().SetIsSoundOn(true);
  Tap({360, 700});
  EXPECT_EQ(Bangs(), 1);
}

}  // namespace
