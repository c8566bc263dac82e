// The ambient mixer scene driven through its sliders with the pointer (the
// event system turns presses and drags into slider values), checked against
// the layers' sources and what the headless mixer outputs.
#include "toys/Game_16/ambient_relaxing_controller.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/world.hpp"
#include "platform/sounds/sound_library.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_automation.hpp"
#include "support/toys/toy_fixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game_16::AmbientRelaxingController;

const std::array<std::string, 7> kLayers = {"Sea", "Rain", "Fire", "River", "Bird", "Star", "Keyboard"};
const std::array<std::string, 7> kClips = {"ambient_sea",   "ambient_rain", "ambient_fire",    "ambient_river",
                                           "ambient_birds", "ambient_star", "ambient_keyboard"};

class AmbientMixerTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();  // the app's UI input; the toy fixture has none of its own
    LoadToy(16);
    ctl_ = world().FindObjectOfType<AmbientRelaxingController>();
    ASSERT_NE(ctl_, nullptr);
  }
  /// The loops render on workers while the scene runs (a layer at zero once its slider leaves zero); this has
  /// every one rendered now.
  void WaitForLoops() {
    for (const auto& clip : kClips) engine::sounds::Get(clip);
  }
  engine::Slider* SliderOf(const std::string& layer) {
    return world().Find("Slider_" + layer)->GetComponent<engine::Slider>();
  }
  engine::AudioSource* AudioOf(const std::string& layer) {
    return world().Find("Audio_" + layer)->GetComponent<engine::AudioSource>();
  }
  /// Screen pixel at `fraction` along the slider's travel (0 = left end, 1 = right end).
  engine::Vec2 AlongSlider(const std::string& layer, float fraction) {
    engine::RectTransform* area =
        SliderOf(layer)->handle_rect()->transform()->parent()->game_object()->GetComponent<engine::RectTransform>();
    engine::Rect r = engine::ScreenRectOf(area);
    return {r.x + r.width * fraction, r.y + r.height * 0.5f};
  }
  /// Presses the slider's track at `from`, drags to `to` and lets go, as a finger would (a press on the
  /// knob keeps the grab offset, so values land within a knob's offset of `to`).
  void DragSlider(const std::string& layer, float from, float to) {
    PointerDown(AlongSlider(layer, from));
    Drag(AlongSlider(layer, from), AlongSlider(layer, to), 8);
    PointerUp();
  }
  std::array<float, 7> Volumes() {
    std::array<float, 7> v{};
    for (size_t i = 0; i < kLayers.size(); ++i) v[i] = AudioOf(kLayers[i])->volume();
    return v;
  }
  AmbientRelaxingController* ctl_ = nullptr;
};

TEST_F(AmbientMixerTest, EveryLayerLoopsFromTheStartAtItsSlidersValue) {
  for (size_t i = 0; i < kLayers.size(); ++i) {
    SCOPED_TRACE(kLayers[i]);
    engine::AudioSource* a = AudioOf(kLayers[i]);
    ASSERT_TRUE(a->clip());
    EXPECT_EQ(a->clip()->name, kClips[i]);
    EXPECT_TRUE(a->loop());
    EXPECT_TRUE(a->is_playing());
    EXPECT_FALSE(a->mute());
    EXPECT_FLOAT_EQ(a->volume(), SliderOf(kLayers[i])->value());
  }
  int loops = 0;
  for (const auto& p : audio().plays()) loops += p.loop ? 1 : 0;
  EXPECT_EQ(loops, 7);
  WaitForLoops();
  Advance(0.5f);
  EXPECT_GT(audio().last_peak(), 0.01f) << "the start mix is heard";
}

TEST_F(AmbientMixerTest, EachSliderSetsOnlyItsOwnLayersVolume) {
  for (size_t i = 0; i < kLayers.size(); ++i) {
    SCOPED_TRACE(kLayers[i]);
    std::array<float, 7> before = Volumes();
    float target = SliderOf(kLayers[i])->value() > 0.5f ? 0.2f : 0.8f;
    DragSlider(kLayers[i], 0.5f, target);
    EXPECT_NEAR(SliderOf(kLayers[i])->value(), target, 0.02f);
    std::array<float, 7> after = Volumes();
    for (size_t j = 0; j < kLayers.size(); ++j) {
      if (j == i)
        EXPECT_FLOAT_EQ(after[j], SliderOf(kLayers[i])->value());
      else
        EXPECT_FLOAT_EQ(after[j], before[j]) << kLayers[j] << " changed";
    }
    for (size_t j = 0; j < kLayers.size(); ++j) EXPECT_TRUE(AudioOf(kLayers[j])->is_playing()) << "no layer stops";
  }
}

TEST_F(AmbientMixerTest, RainToZeroSilencesItAndBackRestoresItWhileTheOthersPlayOn) {
  DragSlider("Rain", 0.5f, 0.7f);
  EXPECT_NEAR(AudioOf("Rain")->volume(), 0.7f, 0.02f);
  float sea = AudioOf("Sea")->volume();
  DragSlider("Rain", 0.7f, -0.2f);  // past the left end: exactly 0
  EXPECT_FLOAT_EQ(AudioOf("Rain")->volume(), 0.0f);
  EXPECT_TRUE(AudioOf("Rain")->is_playing()) << "silenced, not stopped";
  EXPECT_FLOAT_EQ(AudioOf("Sea")->volume(), sea);
  DragSlider("Rain", 0.0f, 0.7f);
  EXPECT_NEAR(AudioOf("Rain")->volume(), 0.7f, 0.02f);
  // Dragging past the end of the track holds the value at 1.
  DragSlider("Rain", 0.7f, 1.3f);
  EXPECT_FLOAT_EQ(AudioOf("Rain")->volume(), 1.0f);
}

// A layer nobody can hear yet plays its loop from the start like the others but renders it only when its
// slider first leaves zero: the same samples, heard from then on.
TEST_F(AmbientMixerTest, ALayerAtZeroRendersItsLoopWhenItsSliderFirstLeavesZero) {
  engine::AudioSource* rain = AudioOf("Rain");
  ASSERT_FLOAT_EQ(rain->volume(), 0.0f);
  engine::sounds::AwaitRenders();  // the loops of the layers heard at the start
  EXPECT_TRUE(AudioOf("Sea")->clip()->ready());
  EXPECT_FALSE(rain->clip()->ready()) << "not rendered while at zero";
  EXPECT_TRUE(rain->is_playing()) << "its voice waits for the loop";
  for (const char* other : {"Sea", "Bird"}) AudioOf(other)->SetMute(true);
  DragSlider("Rain", 0.0f, 0.8f);
  rain->clip()->WaitReady();
  EXPECT_EQ(rain->clip()->pcm16, engine::sounds::Render("ambient_rain")->pcm16);
  AudioOf("Star")->SetMute(true);
  Advance(0.3f);
  EXPECT_GT(audio().last_peak(), 0.01f) << "rain is heard alone";
}

TEST_F(AmbientMixerTest, LayersFollowTheSoundSwitch) {
  WaitForLoops();
  settings().SetIsSoundOn(false);
  for (const auto& layer : kLayers) EXPECT_TRUE(AudioOf(layer)->mute()) << layer;
  Advance(0.3f);
  EXPECT_FLOAT_EQ(audio().last_peak(), 0.0f);
  // The sliders still set volumes while muted.
  DragSlider("Fire", 0.0f, 0.9f);
  EXPECT_NEAR(AudioOf("Fire")->volume(), 0.9f, 0.02f);
  settings().SetIsSoundOn(true);
  for (const auto& layer : kLayers) EXPECT_FALSE(AudioOf(layer)->mute()) << layer;
  Advance(0.3f);
  EXPECT_GT(audio().last_peak(), 0.01f);
}

TEST_F(AmbientMixerTest, OpeningWithSoundOffStartsMutedAndLeavingUnsubscribes) {
  const size_t before = settings().OnSoundChange.Count();
  settings().SetIsSoundOn(false);
  LoadToy(16);
  EXPECT_EQ(settings().OnSoundChange.Count(), before) << "the old scene's controller left, the new one joined";
  for (const auto& layer : kLayers) EXPECT_TRUE(AudioOf(layer)->mute()) << layer;
  world().LoadSceneImmediate(38);  // another toy, one without sources of its own (the card flip)
  Frame();
  EXPECT_EQ(settings().OnSoundChange.Count(), before - 1);
}

// The loops are the library's cached ones only while the toy is open: leaving frees them.
TEST_F(AmbientMixerTest, LeavingTheToyFreesItsLoops) {
  std::vector<std::weak_ptr<const engine::AudioClip>> loops;
  for (const auto& layer : kLayers) loops.push_back(AudioOf(layer)->clip());
  WaitForLoops();
  Advance(0.1f);
  world().LoadSceneImmediate(38);
  Advance(0.1f);  // the voices fade out and the mixer lets go of them
  for (size_t i = 0; i < loops.size(); ++i) EXPECT_TRUE(loops[i].expired()) << kClips[i];
}

}  // namespace
