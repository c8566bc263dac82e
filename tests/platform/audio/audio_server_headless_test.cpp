// The headless audio server: real-rate consumption, recording, and what
// voices do over frames of the engine's clock.
#include "platform/audio/audio_server_headless.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/audio/test_clips.hpp"

namespace engine {
namespace {

using test::ConstantClipSeconds;
using test::RampClip;

// One engine frame, which is 800 audio frames at 48000 per second.
constexpr double kFrame = 1.0 / 60.0;

class AudioServerHeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(audio_.Init()); }

  // Runs whole frames until `seconds` have passed; returns the loudest peak.
  float RunFor(double seconds) {
    float peak = 0.0f;
    // The small tolerance keeps rounding in the running sum from adding a frame: 0.2 s is 12
    // frames, not 13. A time that is no whole number of frames is rounded up.
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
      audio_.Update(kFrame);
      peak = std::max(peak, audio_.last_peak());
    }
    return peak;
  }

  AudioServerHeadless audio_;
};

TEST_F(AudioServerHeadlessTest, IsMadeByTheFactory) {
  auto server = CreateAudioServer(AudioBackend::Headless);
  ASSERT_TRUE(server->Init());
  EXPECT_EQ(server->backend(), AudioBackend::Headless);
  EXPECT_STREQ(server->Name(), "headless");
}

TEST_F(AudioServerHeadlessTest, OverlappingOneShotsEachPlayToTheirEndAndAreRecorded) {
  auto click = ConstantClipSeconds(0.1, 0.3f, "click");
  auto pop = ConstantClipSeconds(0.25, 0.3f, "pop");
  struct Shot {
    // The expected start on the audio clock and the expected length after pitch, from which the
    // loop below works out whether the voice should still be playing.
    VoiceId id;
    double start;
    double length;
  };
  std::vector<Shot> shots;
  shots.push_back({audio_.Play({.clip = click, .source = "board"}), 0.0, 0.1});
  // Two frames pass before the other two shots, so they start at about 0.033 s and overlap the
  // first click, which lasts until 0.1 s.
  audio_.Update(kFrame);
  audio_.Update(kFrame);
  // A pitch of 1.25 uses up the 0.25 s clip in 0.2 s.
  shots.push_back({audio_.Play({.clip = pop, .volume = 0.5f, .pitch = 1.25f, .source = "board"}),
                   audio_.time(), 0.25 / 1.25});
  // A muted shot is recorded like the others and takes its full 0.1 s, although nothing of it is
  // heard.
  shots.push_back({audio_.Play({.clip = click, .muted = true, .source = "button"}), audio_.time(), 0.1});

  // Forty frames are about 0.67 s, well past the last end, that of pop at about 0.23 s.
  for (int frame = 0; frame < 40; ++frame) {
    for (const Shot& s : shots) {
      // A frame that ends before the clip's end still plays it; once the
      // clock has passed its end, it has finished.
      if (audio_.time() + 1e-9 < s.start + s.length) {
        ASSERT_TRUE(audio_.IsPlaying(s.id)) << "start " << s.start << " at " << audio_.time();
      } else {
        ASSERT_FALSE(audio_.IsPlaying(s.id)) << "start " << s.start << " at " << audio_.time();
      }
    }
    audio_.Update(kFrame);
  }

  const auto& plays = audio_.plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].source, "board");
  EXPECT_EQ(plays[0].clip, "click");
  EXPECT_DOUBLE_EQ(plays[0].time, 0.0);
  EXPECT_EQ(plays[1].clip, "pop");
  EXPECT_NEAR(plays[1].time, 2 * kFrame, 1e-12);
  EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
  EXPECT_FLOAT_EQ(plays[1].pitch, 1.25f);
  EXPECT_FALSE(plays[1].muted);
  EXPECT_EQ(plays[2].source, "button");
  EXPECT_TRUE(plays[2].muted);
  EXPECT_EQ(plays[2].id, shots[2].id);
}

TEST_F(AudioServerHeadlessTest, MuteAndListenerVolumeSilenceWithoutStopping) {
  // Each way of silencing comes with the call that takes it back, so all three go through the same
  // checks on position and end time.
  struct Case {
    const char* name;
    std::function<void(AudioServer&, VoiceId)> silence;
    std::function<void(AudioServer&, VoiceId)> restore;
  };
  const Case cases[] = {
      {"mute", [](AudioServer& a, VoiceId v) { a.SetMuted(v, true); },
       [](AudioServer& a, VoiceId v) { a.SetMuted(v, false); }},
      {"listener", [](AudioServer& a, VoiceId) { a.SetListenerVolume(0.0f); },
       [](AudioServer& a, VoiceId) { a.SetListenerVolume(1.0f); }},
      {"volume", [](AudioServer& a, VoiceId v) { a.SetVolume(v, 0.0f); },
       [](AudioServer& a, VoiceId v) { a.SetVolume(v, 1.0f); }},
  };
  auto clip = RampClip(kAudioSampleRate, 0.8f);  // 1 s; the level tells the position
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(audio_.Init());
    const VoiceId id = audio_.Play({.clip = clip});
    RunFor(0.2);
    c.silence(audio_, id);
    audio_.Update(kFrame);  // the fade
    // Read once the fade is over, so the 0.3 s measured below is spent in complete silence.
    const double before = audio_.Position(id);
    EXPECT_EQ(RunFor(0.3), 0.0f);
    EXPECT_TRUE(audio_.IsPlaying(id));
    EXPECT_NEAR(audio_.Position(id) - before, 0.3, 1e-3);  // kept advancing
    c.restore(audio_, id);
    audio_.Update(kFrame);
    const double pos = audio_.Position(id);
    // The mix is interleaved stereo, so the second value from the end is the left channel of the
    // last frame.
    const float level = audio_.last_mix()[audio_.last_mix().size() - 2];
    EXPECT_NEAR(level, 0.8 * pos, 1e-3);  // plays on from where it has got to
    // Stops about 0.05 s short of the clip's end; the 0.1 s run after it then crosses the end. The
    // margin is wider than the one frame by which RunFor may round up.
    RunFor(1.0 - pos - 0.05);
    EXPECT_TRUE(audio_.IsPlaying(id));
    RunFor(0.1);
    EXPECT_FALSE(audio_.IsPlaying(id));  // and still ends on time
    // The listener volume belongs to the whole server and not to one voice, so it is set back
    // before the next case.
    audio_.SetListenerVolume(1.0f);
  }
}

TEST_F(AudioServerHeadlessTest, PauseHoldsThePositionAndResumeContinuesFromIt) {
  auto clip = RampClip(kAudioSampleRate, 0.8f);
  const VoiceId id = audio_.Play({.clip = clip});
  RunFor(0.25);
  audio_.Pause(id);
  // The handle reports the pause at once, although the voice still has its fade to play in the
  // next frame.
  EXPECT_FALSE(audio_.IsPlaying(id));
  EXPECT_TRUE(audio_.IsPaused(id));
  audio_.Update(kFrame);
  const double held = audio_.Position(id);
  // The clip keeps moving during the fade, so the held position lies kRampFrames beyond the moment
  // of the pause.
  EXPECT_NEAR(held, 0.25 + static_cast<double>(Mixer::kRampFrames) / kAudioSampleRate, 1e-3);
  EXPECT_EQ(RunFor(2.0), 0.0f);  // longer than the clip: it must not run out meanwhile
  EXPECT_DOUBLE_EQ(audio_.Position(id), held);
  EXPECT_TRUE(audio_.IsPaused(id));

  audio_.Resume(id);
  EXPECT_TRUE(audio_.IsPlaying(id));
  audio_.Update(kFrame);
  EXPECT_NEAR(audio_.Position(id), held + kFrame, 1e-4);
  // The ramp's level gives away the position: a resume from the start or from a later point would
  // give a different value.
  EXPECT_NEAR(audio_.last_mix()[audio_.last_mix().size() - 2], 0.8 * (held + kFrame), 1e-3);
  // What is left of the one-second clip plus 0.05 s, so the voice ends only if no time was lost or
  // gained during the pause.
  RunFor(1.0 - held - kFrame + 0.05);
  EXPECT_FALSE(audio_.IsPlaying(id));
  EXPECT_FALSE(audio_.IsPaused(id));
}

TEST_F(AudioServerHeadlessTest, StartPausedWaitsAtTheStart) {
  auto clip = RampClip(kAudioSampleRate / 2, 0.8f);
  const VoiceId id = audio_.Play({.clip = clip, .paused = true});
  // Twice the length of the half-second clip, so a voice that ran silently while paused would be
  // over by now.
  EXPECT_EQ(RunFor(1.0), 0.0f);
  EXPECT_TRUE(audio_.IsPaused(id));
  EXPECT_EQ(audio_.Position(id), 0.0);
  audio_.Resume(id);
  RunFor(0.1);
  EXPECT_NEAR(audio_.Position(id), 0.1, 1e-3);
  EXPECT_TRUE(audio_.IsPlaying(id));
}

TEST_F(AudioServerHeadlessTest, TenFullScaleOneShotsNeverExceedFullScale) {
  auto square = std::make_shared<AudioClip>();
  square->name = "square";
  // The sign changes every 50 frames, which makes a full-scale 480 Hz square wave.
  for (int i = 0; i < kAudioSampleRate / 2; ++i) square->samples.push_back((i / 50) % 2 ? 1.0f : -1.0f);
  auto dc = ConstantClipSeconds(0.3, 1.0f, "dc");
  float peak = 0.0f;
  for (int i = 0; i < 10; ++i) {
    audio_.Play({.clip = i % 2 ? square : dc});
    // The first five shots are queued with no update between them and so begin in the same mix;
    // each later one is followed by a frame of its own. Unlimited, so many full-scale voices would
    // add up to far more than 1.
    if (i >= 5) {  // half start together, half staggered across frames
      audio_.Update(kFrame);
      peak = std::max(peak, audio_.last_peak());
    }
  }
  peak = std::max(peak, RunFor(1.0));
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.8f);  // limited, not muted
  // NaN needs its own check: std::max keeps the old peak when the comparison with NaN is false.
  for (float s : audio_.last_mix()) ASSERT_TRUE(std::isfinite(s));
}

TEST_F(AudioServerHeadlessTest, StopAllEndsEveryVoiceWithinAFrame) {
  auto clip = ConstantClipSeconds(1.0, 0.5f);
  VoiceId ids[4];
  // Looping voices do not end by themselves, so any end seen below comes from StopAll.
  for (VoiceId& id : ids) id = audio_.Play({.clip = clip, .loop = true});
  RunFor(0.1);
  audio_.StopAll();
  for (VoiceId id : ids) EXPECT_FALSE(audio_.IsPlaying(id));
  // This frame still contains the fade-out, after which the slots are free; only the following
  // frame is silent from its start, so the peak is checked there.
  audio_.Update(kFrame);
  EXPECT_EQ(audio_.mixer().VoicesInUse(), 0);
  audio_.Update(kFrame);
  EXPECT_EQ(audio_.last_peak(), 0.0f);
}

}  // namespace
}  // namespace engine
