/*
 * Plays one-shot effects and timed sounds on the recording audio server and reads from its list of
 * plays when, and in what state, each clip started. The sound switch acts differently on the two.
 * An effect requested while sound is off is not played at all, whereas a timed sound still starts
 * on schedule but muted, so that switching sound on makes the running clip audible. Both need a
 * settings manager to read the switch from or to subscribe to.
 */
#include "core/settings/sound_base.hpp"

#include "core/settings/sound_play_time.hpp"
#include "core/core_test_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using core_testing::CoreTest;

engine::AudioClipPtr Clip(const char* name, float seconds = 0.2f) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  // Constant level, one sample per frame; the default 0.2 s at 48000 frames per second gives about
  // 9600 samples.
  clip->samples.assign(static_cast<size_t>(seconds * engine::kAudioSampleRate), 0.25f);
  return clip;
}

class SoundTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    MakeBoot();
  }
  /// Times (on the audio clock) of the plays of clip `name`.
  std::vector<double> PlayTimes(const std::string& name) {
    // Plays are recorded as they start, so the times come out in ascending order.
    std::vector<double> out;
    for (const auto& p : audio().plays())
      if (p.clip == name) out.push_back(p.time);
    return out;
  }
};

TEST_F(SoundTest, EffectsPlayOnlyWhileSoundIsOnAndOverlap) {
  auto pop = Clip("pop");
  sound_->Play_Audio_Effect(pop);
  sound_->Play_Audio_Effect(pop);
  ASSERT_EQ(audio().plays().size(), 2u);
  EXPECT_EQ(audio().plays()[0].source, "SoundBase");
  EXPECT_TRUE(sound_->audio_source()->is_playing());
  settings_->SetIsSoundOn(false);
  sound_->Play_Audio_Effect(pop);
  EXPECT_EQ(audio().plays().size(), 2u);
  EXPECT_EQ(SoundBase::Instance(), sound_);
}

TEST_F(SoundTest, EffectWithoutSettingsManagerIsSilentAndLogged) {
  // An effect reads the switch from the manager; with the manager destroyed it must stay silent
  // and log rather than use a null pointer.
  engine::Destroy(settings_->game_object());
  Frame();
  sound_->Play_Audio_Effect(Clip("pop"));
  EXPECT_TRUE(audio().plays().empty());
  EXPECT_EQ(log_->Count("GameSettingMgr == null."), 1);
}

SoundPlayTime* MakeTimed(bool playOnAwake, bool loopCheck, float waitTime, float loopWaitTime, engine::AudioClipPtr clip) {
  engine::GameObject* go = engine::GameObject::Create("timed");
  // The audio source goes on first so that the timed component can find it on the same object. The
  // fields are filled in after AddComponent, so the component must not act on them before its
  // first frame.
  go->AddComponent<engine::AudioSource>();
  auto* t = go->AddComponent<SoundPlayTime>();
  t->playOnAwake = playOnAwake;
  t->loopCheck = loopCheck;
  t->waitTime = waitTime;
  t->loopWaitTime = loopWaitTime;
  t->sound01 = clip;
  return t;
}

TEST_F(SoundTest, SoundPlayTimeRepeatsAfterTheFirstDelay) {
  MakeTimed(false, true, 1.0f, 3.0f, Clip("bell"));
  // Plays are due at 1 s, then every 3 s, at 4 s and 7 s; the next one, at 10 s, lies beyond the
  // 7.5 s that are run.
  Advance(7.5f);
  auto times = PlayTimes("bell");
  ASSERT_EQ(times.size(), 3u);
  // Each wait ends on the first frame that reaches it, so every period may run up to one frame long.
  const double expected[] = {1.0, 4.0, 7.0};
  const double frame = 1.0 / 60;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_GE(times[i], expected[i] - frame * 0.01) << i;
    // The allowed lateness grows with each wait: the third play may come up to three frames late,
    // at 7.05 s.
    EXPECT_LE(times[i], expected[i] + frame * (i + 1) + 1e-6) << i;
  }
}

TEST_F(SoundTest, SoundPlayTimeOnceRemovesItself) {
  auto* t = MakeTimed(true, false, 1.0f, 3.0f, Clip("once"));
  // The reference turns false when the component is destroyed, while the plain pointer would be
  // left dangling.
  engine::Ref<SoundPlayTime> ref(t);
  Frame();
  EXPECT_EQ(PlayTimes("once").size(), 1u);
  EXPECT_FALSE(ref);
  // Longer than the 1 s wait time, so a wait left running would have produced a second play.
  Advance(2.0f);
  EXPECT_EQ(PlayTimes("once").size(), 1u);
  EXPECT_FALSE(settings_->OnSoundChange.HasListeners());
}

TEST_F(SoundTest, SoundPlayTimeIsMutedWhileSoundIsOff) {
  settings_->SetIsSoundOn(false);
  // The 2 s clip starts at about 0.5 s and is still running when sound is switched on at about 0.6
  // s, so the unmuting reaches a voice in progress.
  auto* t = MakeTimed(false, true, 0.5f, 1.0f, Clip("hum", 2.0f));
  Advance(0.6f);
  ASSERT_EQ(PlayTimes("hum").size(), 1u);
  EXPECT_TRUE(audio().plays().back().muted);
  EXPECT_TRUE(t->audioSource->mute());
  settings_->SetIsSoundOn(true);  // the playing clip is heard from now on
  EXPECT_FALSE(t->audioSource->mute());
  // Brings the clock to about 1.6 s, just past the second play due near 1.5 s.
  Advance(1.0f);
  ASSERT_EQ(PlayTimes("hum").size(), 2u);
  EXPECT_FALSE(audio().plays().back().muted);
  engine::Destroy(t->game_object());
  Frame();
  EXPECT_FALSE(settings_->OnSoundChange.HasListeners());
}

}  // namespace
