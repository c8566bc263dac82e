// Mixer: resampling, loops, ramps, voice handles and the command path,
// driven directly through Render.
#include "platform/audio/mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/audio/test_clips.hpp"
#include "platform/log/log.hpp"

namespace engine {
namespace {

using test::ConstantClip;
using test::MaxStep;
using test::RampClip;
using test::SineClip;

class MixerTest : public ::testing::Test {
 protected:
  // Renders `frames` frames (in device-sized calls) and appends them to `all_`.
  std::vector<float> Render(int frames, int call = 128) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    // Walks through the buffer in blocks of `call` frames, the last one possibly shorter: 999
    // frames are seven blocks of 128 and one of 103. Offsets are doubled because each frame holds
    // a left and a right value.
    for (int done = 0; done < frames; done += call) {
      mixer_.Collect();
      mixer_.Render(out.data() + 2 * done, std::min(call, frames - done));
    }
    all_.insert(all_.end(), out.begin(), out.end());
    return out;
  }

  Mixer mixer_;
  std::vector<float> all_;
};

TEST_F(MixerTest, UnityPitchCopiesTheClipAndEndsOnItsLastFrame) {
  auto mono = RampClip(1000, 0.5f);
  auto stereo = std::make_shared<AudioClip>();
  stereo->channels = 2;
  for (int i = 0; i < 1000; ++i) stereo->samples.insert(stereo->samples.end(), {0.25f, -0.125f});

  const VoiceId a = mixer_.Play({.clip = mono});
  // One frame short of the clip, so the voice must still be playing here and must end with the
  // single frame rendered next.
  std::vector<float> out = Render(999);
  ASSERT_TRUE(mixer_.IsPlaying(a));
  // The first frames are scaled by the fade-in, so exact equality holds only after them. A mono
  // clip goes to both channels unchanged.
  for (int j = Mixer::kStartRampFrames; j < 999; ++j) {
    ASSERT_FLOAT_EQ(out[2 * j], mono->samples[j]) << j;
    ASSERT_FLOAT_EQ(out[2 * j + 1], mono->samples[j]) << j;
  }
  // The fade-in never overshoots the clip.
  for (int j = 0; j < Mixer::kStartRampFrames; ++j) ASSERT_LE(out[2 * j], mono->samples[j] + 1e-7f);
  Render(1);
  EXPECT_FALSE(mixer_.IsPlaying(a));

  const VoiceId b = mixer_.Play({.clip = stereo});
  out = Render(500);
  // Different levels left and right show that stereo channels are neither swapped nor mixed
  // together.
  EXPECT_FLOAT_EQ(out[2 * 400], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 400 + 1], -0.125f);
  EXPECT_TRUE(mixer_.IsPlaying(b));
}

TEST_F(MixerTest, PitchResamplesLinearlyAndScalesTheLength) {
  constexpr int kFrames = 4800;
  auto clip = RampClip(kFrames, 0.8f);
  for (const float pitch : {0.5f, 0.75f, 1.5f, 2.0f, 3.3f}) {
    SCOPED_TRACE(pitch);
    Mixer mixer;
    const VoiceId id = mixer.Play({.clip = clip, .pitch = pitch});
    // The number of output frames needed to pass the clip's end, rounded up: pitch 0.75 gives
    // 6400, and pitch 3.3 gives 1455 from about 1454.5.
    const int length = static_cast<int>(std::ceil(kFrames / static_cast<double>(pitch)));
    std::vector<float> out(static_cast<std::size_t>(length - 1) * 2);
    mixer.Render(out.data(), length - 1);
    for (int j = Mixer::kStartRampFrames; j < length - 1; ++j) {
      const double p = j * static_cast<double>(pitch);
      if (p >= kFrames - 1) break;  // the last frame fades towards silence
      // Linear interpolation reproduces a straight ramp, so the expected level follows directly
      // from the fractional position p.
      ASSERT_NEAR(out[2 * j], 0.8 * p / kFrames, 1e-5) << j;
    }
    EXPECT_TRUE(mixer.IsPlaying(id));
    // Position is measured in seconds of the clip and not of output: at pitch 2, 2399 output
    // frames have covered 4798 clip frames, about 0.09996 s.
    EXPECT_NEAR(mixer.Position(id), (length - 1) * pitch / kAudioSampleRate, 1e-6);
    float tail[2];
    mixer.Render(tail, 1);
    EXPECT_FALSE(mixer.IsPlaying(id));
  }
}

TEST_F(MixerTest, LoopsWrapWithoutJumpOrDip) {
  constexpr int kFrames = 1000;  // ten whole cycles: 480 Hz
  constexpr float kAmp = 0.8f;
  auto clip = SineClip(kFrames, 10, kAmp);
  for (const float pitch : {1.0f, 1.37f, 0.61f}) {
    SCOPED_TRACE(pitch);
    Mixer mixer;
    const VoiceId id = mixer.Play({.clip = clip, .pitch = pitch, .loop = true});
    // At pitch 1.37 these frames cover about 8220 clip frames, eight wraps; at 0.61 about 3660,
    // still three.
    constexpr int kOut = 6000;  // several loop points
    std::vector<float> out(kOut * 2);
    for (int done = 0; done < kOut; done += 128) mixer.Render(out.data() + 2 * done, std::min(128, kOut - done));
    for (int j = Mixer::kStartRampFrames; j < kOut; ++j) {
      // The position must wrap with its fraction kept; starting again at exactly 0 would shift the
      // phase a little more at each loop.
      const double p = std::fmod(j * static_cast<double>(pitch), kFrames);
      const double expected = kAmp * std::sin(2.0 * std::numbers::pi * 10.0 * p / kFrames);
      // Linear interpolation of a 100-frame cycle errs by < 0.001 here.
      ASSERT_NEAR(out[2 * j], expected, 1e-3) << "frame " << j;
    }
    EXPECT_TRUE(mixer.IsPlaying(id));
  }
}

// Each action changes the level of a constant 0.8 signal: an abrupt change
// would be one jump of up to 0.8, a ramp moves it by at most 0.8 / kRampFrames.
TEST_F(MixerTest, RampsBoundEverySampleStep) {
  struct Case {
    const char* name;
    std::function<void(Mixer&, VoiceId)> change;
    std::function<void(Mixer&, VoiceId)> undo;  // may be empty
    // The settled output after the change; for the volume case this is 0.8 * 0.125 = 0.1.
    float level_after;
  };
  const std::vector<Case> cases = {
      {"stop", [](Mixer& m, VoiceId v) { m.Stop(v); }, nullptr, 0.0f},
      {"pause", [](Mixer& m, VoiceId v) { m.Pause(v); }, [](Mixer& m, VoiceId v) { m.Resume(v); }, 0.0f},
      {"mute", [](Mixer& m, VoiceId v) { m.SetMuted(v, true); },
       [](Mixer& m, VoiceId v) { m.SetMuted(v, false); }, 0.0f},
      {"volume", [](Mixer& m, VoiceId v) { m.SetVolume(v, 0.125f); },
       [](Mixer& m, VoiceId v) { m.SetVolume(v, 1.0f); }, 0.1f},
      {"listener", [](Mixer& m, VoiceId) { m.SetListenerVolume(0.0f); },
       [](Mixer& m, VoiceId) { m.SetListenerVolume(1.0f); }, 0.0f},
  };
  // The fade-in at a voice's start has its own length and so its own limit on the step.
  const float start_bound = 0.8f / Mixer::kStartRampFrames + 1e-6f;
  const float bound = 0.8f / Mixer::kRampFrames + 1e-6f;
  auto clip = ConstantClip(kAudioSampleRate, 0.8f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    auto render = [&](int frames) {
      std::vector<float> out(static_cast<std::size_t>(frames) * 2);
      // Writes full blocks of 128, so `frames` must be a multiple of 128 or the last block would
      // run past the buffer; 1024 is eight blocks.
      for (int done = 0; done < frames; done += 128) mixer.Render(out.data() + 2 * done, 128);
      return out;
    };
    const VoiceId id = mixer.Play({.clip = clip});
    std::vector<float> out = render(1024);
    EXPECT_LE(MaxStep(out), start_bound);
    EXPECT_FLOAT_EQ(out.back(), 0.8f);

    c.change(mixer, id);
    std::vector<float> after = render(1024);
    // Puts the last stereo frame from before the change in front, so a jump exactly on the border
    // between the two renders is measured too.
    after.insert(after.begin(), out.end() - 2, out.end());  // the step into the change
    EXPECT_LE(MaxStep(after), bound);
    EXPECT_NEAR(after.back(), c.level_after, 1e-6);
    // Stop is the one change without a way back: the voice has ended and its handle no longer
    // reports it as playing.
    if (!c.undo) {
      EXPECT_FALSE(mixer.IsPlaying(id));
      continue;
    }
    c.undo(mixer, id);
    std::vector<float> back = render(1024);
    back.insert(back.begin(), after.end() - 2, after.end());
    EXPECT_LE(MaxStep(back), bound);
    EXPECT_FLOAT_EQ(back.back(), 0.8f);
  }
}

TEST_F(MixerTest, HandlesAreGenerationalAndSlotsAreBounded) {
  // No clip, or a clip without samples, yields an invalid handle instead of a voice that has
  // nothing to play.
  EXPECT_FALSE(mixer_.Play({}).valid());
  EXPECT_FALSE(mixer_.Play({.clip = std::make_shared<AudioClip>()}).valid());
  EXPECT_FALSE(mixer_.IsPlaying(VoiceId{}));

  auto clip = ConstantClip(4800, 0.5f);
  const VoiceId old_id = mixer_.Play({.clip = clip});
  Render(256);
  mixer_.Stop(old_id);
  EXPECT_FALSE(mixer_.IsPlaying(old_id));  // at once, while it still fades
  Render(512);
  // The helper collects before each block, so a voice that ends in the last block needs one more
  // call before its slot can be used again.
  mixer_.Collect();
  const VoiceId fresh = mixer_.Play({.clip = clip});
  ASSERT_EQ(fresh.index, old_id.index);  // the slot is reused...
  EXPECT_NE(fresh.generation, old_id.generation);
  EXPECT_TRUE(mixer_.IsPlaying(fresh));
  mixer_.Stop(old_id);           // ...but the old handle cannot reach it
  mixer_.SetVolume(old_id, 0.0f);
  std::vector<float> out = Render(512);
  EXPECT_TRUE(mixer_.IsPlaying(fresh));
  // Still the clip's full level, so the volume change sent through the old handle did not touch
  // the new voice.
  EXPECT_FLOAT_EQ(out.back(), 0.5f);
  mixer_.Stop(fresh);
  Render(512);

  // Every slot in use: Play refuses until voices end, then works again.
  LogCapture log;
  auto tick = ConstantClip(100, 0.001f);
  // Nothing is rendered in between, so none of these short voices can end and free its slot while
  // the rest are started.
  for (int i = 0; i < Mixer::kMaxVoices; ++i) ASSERT_TRUE(mixer_.Play({.clip = tick}).valid()) << i;
  EXPECT_FALSE(mixer_.Play({.clip = tick}).valid());
  EXPECT_FALSE(mixer_.Play({.clip = tick}).valid());
  // Two refusals in a row give a single warning, which keeps a busy scene from flooding the log.
  EXPECT_EQ(log.Count("all voices in use", LogLevel::Warning), 1);
  // The clips are 100 frames long, so one block of 128 ends them all and the next Play finds a
  // slot.
  Render(128);
  EXPECT_TRUE(mixer_.Play({.clip = tick}).valid());
}

TEST_F(MixerTest, CommandsBeyondTheRingAreKeptInOrder) {
  auto clip = ConstantClip(kAudioSampleRate, 0.5f);
  const VoiceId id = mixer_.Play({.clip = clip});
  // All these changes are queued without a render to take them out, which is more than the command
  // ring holds.
  for (int i = 0; i < 6000; ++i) mixer_.SetVolume(id, i % 2 ? 1.0f : 0.0f);
  mixer_.SetVolume(id, 0.25f);  // the last word
  std::vector<float> out = Render(2048);
  // 0.5 * 0.25 = 0.125 shows that the last command was applied last; if it were lost, the level
  // would settle at 0.5, as the final pass of the loop asks for full volume.
  EXPECT_FLOAT_EQ(out.back(), 0.125f);
}

}  // namespace
}  // namespace engine
