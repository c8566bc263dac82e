/*
 * Drives the audio source component on scene objects and reads the results from the recording
 * server: its list of plays and the peak of its last mix. One-shots each get their own voice,
 * while a clip set on the source is controlled by loop, mute and enable. Muting leaves the voice
 * running, but disabling the component stops it.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/scene/world.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using testing_support::EngineTest;

engine::AudioClipPtr Tone(float seconds, const char* name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  // A constant level of 0.5, so any audible voice shows up plainly in the peak.
  clip->samples.assign(static_cast<size_t>(seconds * engine::kAudioSampleRate), 0.5f);
  return clip;
}

using AudioSourceTest = EngineTest;

TEST_F(AudioSourceTest, OneShotsOverlapAndAreRecordedUnderTheObjectName) {
  auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
  src->PlayOneShot(Tone(0.3f, "click"));
  Advance(0.1f);
  src->PlayOneShot(Tone(0.3f, "click"));
  ASSERT_EQ(audio().plays().size(), 2u);
  EXPECT_EQ(audio().plays()[0].source, "speaker");
  EXPECT_EQ(audio().plays()[1].clip, "click");
  EXPECT_TRUE(src->is_playing());
  // The clock reaches about 0.6 s; the one-shots end at about 0.3 s and 0.4 s, so neither is left.
  Advance(0.5f);
  EXPECT_FALSE(src->is_playing());
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndDisableStops) {
  auto* src = GameObject::Create("loop")->AddComponent<AudioSource>();
  src->SetClip(Tone(1.0f, "bed"));
  src->SetLoop(true);
  src->Play();
  src->SetMute(true);
  Advance(0.2f);
  EXPECT_TRUE(src->is_playing());
  // The peak covers only the latest mix, by which time the fade into mute is over.
  EXPECT_LT(audio().last_peak(), 1e-4f);
  src->SetMute(false);
  Advance(0.1f);
  EXPECT_GT(audio().last_peak(), 0.1f);
  src->SetEnabled(false);
  EXPECT_FALSE(src->is_playing());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  GameObject* go = GameObject::Create("auto");
  // Deactivated before the source is added, so that the clip and the flag are in place before the
  // component is first enabled.
  go->SetActive(false);
  auto* src = go->AddComponent<AudioSource>();
  src->SetClip(Tone(0.5f, "chime"));
  src->SetPlayOnAwake(true);
  EXPECT_TRUE(audio().plays().empty());
  go->SetActive(true);
  ASSERT_EQ(audio().plays().size(), 1u);
  EXPECT_EQ(audio().plays()[0].clip, "chime");
}

}  // namespace
