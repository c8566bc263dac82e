// Clip forms the mixer plays: 16-bit clips sound as their float twins, and a
// clip handed out before its samples exist starts its voice when it is ready,
// also while an audio thread mixes and a library worker renders it.
#include "platform/audio/audio_clip.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/audio/test_clips.hpp"
#include "platform/sounds/sound_library.hpp"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Pcm16Of(const AudioClip& clip) {
  auto c = std::make_shared<AudioClip>();
  c->name = clip.name;
  c->channels = clip.channels;
  for (float v : clip.samples) c->pcm16.push_back(static_cast<std::int16_t>(std::lround(v * kPcm16Scale)));
  return c;
}

std::vector<float> RenderFrames(Mixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  for (int done = 0; done < frames; done += 128) {
    mixer.Collect();
    mixer.Render(out.data() + 2 * done, std::min(128, frames - done));
  }
  return out;
}

TEST(AudioClipTest, SixteenBitLoopsPlayAsTheirFloatTwinAndWrapSeamlessly) {
  const AudioClipPtr wide = test::SineClip(1000, 10, 0.8f);
  const AudioClipPtr narrow = Pcm16Of(*wide);
  EXPECT_EQ(narrow->frames(), wide->frames());
  EXPECT_NEAR(narrow->sample(25), wide->sample(25), 1.0f / kPcm16Scale);
  for (const float pitch : {1.0f, 1.37f}) {
    SCOPED_TRACE(pitch);
    Mixer a, b;
    a.Play({.clip = wide, .pitch = pitch, .loop = true});
    b.Play({.clip = narrow, .pitch = pitch, .loop = true});
    const std::vector<float> x = RenderFrames(a, 5000), y = RenderFrames(b, 5000);  // several wraps
    for (size_t i = 0; i < x.size(); ++i) ASSERT_NEAR(x[i], y[i], 1.5f / kPcm16Scale) << "value " << i;
    EXPECT_LT(test::MaxStep(y), 0.8f * 2 * 3.1416f * 10 * pitch / 1000 + 1e-3f) << "no jump at the wraps";
  }
}

TEST(AudioClipTest, AVoiceOfAPendingClipWaitsSilentlyAndStartsFromItsFirstFrameWhenReady) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "late";
  clip->MarkPending();
  EXPECT_EQ(clip->frames(), 0);
  Mixer mixer;
  const VoiceId id = mixer.Play({.clip = clip, .loop = true});
  ASSERT_TRUE(id.valid());
  EXPECT_TRUE(mixer.IsPlaying(id));
  for (float v : RenderFrames(mixer, 512)) ASSERT_EQ(v, 0.0f);
  // The renderer fills it (a rising ramp tells the read position) and publishes it.
  clip->channels = 1;
  for (int i = 0; i < 4000; ++i) clip->pcm16.push_back(static_cast<std::int16_t>(i * 8));
  clip->MarkReady();
  const std::vector<float> out = RenderFrames(mixer, 1024);
  EXPECT_EQ(out[0], 0.0f);  // the start ramp begins from silence...
  EXPECT_NEAR(out[2 * 500], 500 * 8 / kPcm16Scale, 1e-4f) << "...at the clip's first frame";

  // A pending voice stopped before its clip is ready ends and frees its slot.
  auto never = std::make_shared<AudioClip>();
  never->MarkPending();
  const int before = mixer.VoicesInUse();
  const VoiceId gone = mixer.Play({.clip = never});
  mixer.Stop(gone);
  RenderFrames(mixer, 256);
  EXPECT_EQ(mixer.VoicesInUse(), before);
}

// Sanitizer builds check this path: the main thread plays a sound a worker is still rendering while
// an audio thread mixes without pause.
TEST(AudioClipTest, ASoundPlayedWhileAWorkerRendersItIsHeardOnceReady) {
  sounds::ClearCache();
  Mixer mixer;
  std::atomic<bool> run{true};
  std::atomic<float> loudest{0.0f};
  std::thread audio([&] {
    std::vector<float> out(256);
    while (run.load()) {
      mixer.Render(out.data(), 128);
      float peak = 0;
      for (float v : out) peak = std::max(peak, std::fabs(v));
      if (peak > loudest.load()) loudest.store(peak);
      std::this_thread::yield();
    }
  });
  const AudioClipPtr clip = sounds::Request("ambient_sea");
  ASSERT_NE(clip, nullptr);
  const VoiceId id = mixer.Play({.clip = clip, .loop = true});
  EXPECT_TRUE(mixer.IsPlaying(id));
  clip->WaitReady();
  for (int i = 0; i < 2000 && loudest.load() < 0.01f; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  run = false;
  audio.join();
  EXPECT_GT(loudest.load(), 0.01f);
  EXPECT_EQ(clip->channels, 2);
}

}  // namespace
}  // namespace engine
