// Clip measurements on signals whose answers are known.
#include "platform/sounds/sound_analysis.hpp"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>

#include "support/engine_fixture.hpp"

namespace engine::sounds {
namespace {

// Samples are interleaved, with the same value in each channel of a frame. The phase is worked out
// afresh from the frame index, so rounding does not build up along the clip.
AudioClip Sine(float hz, float seconds, int channels = 1, float amp = 0.5f) {
  AudioClip clip;
  clip.channels = channels;
  const int frames = static_cast<int>(seconds * kAudioSampleRate);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      clip.samples.push_back(amp * std::sin(2.0 * 3.14159265358979 * hz * i / kAudioSampleRate));
  return clip;
}

TEST(SoundAnalysisTest, MeasuresLevelsLengthAndDc) {
  AudioClip clip = Sine(1000, 0.5f, 2);
  // An offset of 0.1 on an amplitude of 0.5 puts the peak at 0.6 and the rms at sqrt(0.5² / 2 +
  // 0.1²), about 0.367.
  for (float& v : clip.samples) v += 0.1f;
  const ClipStats s = Measure(clip);
  EXPECT_NEAR(s.seconds, 0.5f, 1e-6f);
  EXPECT_NEAR(s.peak, 0.6f, 1e-3f);
  EXPECT_NEAR(s.dc, 0.1f, 1e-3f);
  EXPECT_NEAR(s.rms, std::sqrt(0.125f + 0.01f), 1e-3f);
  const std::vector<float> env = Envelope(Sine(1000, 0.1f));
  // Ten values for 0.1 s means one per 10 ms. Each spans ten whole cycles of 1000 Hz, so it reads
  // the sine's rms, about 0.354.
  ASSERT_EQ(env.size(), 10u);
  EXPECT_NEAR(env[3], 0.5f / std::sqrt(2.0f), 2e-3f);
}

TEST(SoundAnalysisTest, PeakFrequencyIsWithinACent) {
  for (float hz : {261.63f, 523.25f, 987.77f, 1975.5f}) {
    const float f = PeakFrequency(Sine(hz, 0.5f), 0.05f, 0.3f, 100, 4000);
    // The difference in cents, hundredths of a semitone, keeps the tolerance musically equal at
    // each pitch; at 261.63 Hz one cent is about 0.15 Hz.
    EXPECT_NEAR(1200.0f * std::log2(f / hz), 0.0f, 1.0f) << hz;
  }
  EXPECT_EQ(PeakFrequency(Sine(440, 0.01f), 1.0f, 0.3f, 100, 4000), 0.0f) << "window past the end";
}

TEST(SoundAnalysisTest, SeamOfWholeCyclesIsSmoothAndOfPartCyclesIsNot) {
  // 0.5 s of 440 Hz is 220 whole cycles; 440.5 Hz stops a quarter cycle on, at a crest.
  const SeamMeasure whole = MeasureSeam(Sine(440, 0.5f));
  const SeamMeasure open = MeasureSeam(Sine(440.5f, 0.5f));
  // The jump is held against the clip's own steps, so the limit follows the signal's level and
  // pitch.
  EXPECT_LE(whole.jump, 1.05f * whole.step_p999);
  EXPECT_NEAR(whole.edge_db, 0.0f, 0.1f);
  EXPECT_GT(open.jump, 3.0f * open.step_p999);
}

TEST(SoundAnalysisTest, SpectrogramPngHasTheAskedSize) {
  testing_support::TempDir tmp;
  const std::string path = tmp.path() + "/spec.png";
  SpectrogramDesc desc;
  desc.max_width = 300;
  desc.height = 100;
  desc.strip_height = 20;
  std::string error;
  ASSERT_TRUE(WriteSpectrogramPng(Sine(1000, 1.0f, 2), path, &error, desc)) << error;
  int w = 0, h = 0, comp = 0;
  ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &comp));
  EXPECT_EQ(w, 300);
  // The height of 100 plus the strip of 20, even for a stereo clip.
  EXPECT_EQ(h, 120);
  EXPECT_FALSE(WriteSpectrogramPng(AudioClip{}, path, &error));
}

}  // namespace
}  // namespace engine::sounds
