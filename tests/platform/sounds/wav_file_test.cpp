// WAV encoding and decoding: round trips at 16-bit precision, the other
// accepted formats, and clear refusals of broken or foreign files.
#include "platform/sounds/wav_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "support/engine_fixture.hpp"

namespace engine::sounds {
namespace {

// Builds a clip of frames * channels interleaved samples and leaves the name unset. The count must
// be at least 1, because sample 0 is overwritten after the loop.
AudioClip Ramp(int channels, int frames) {
  AudioClip clip;
  clip.channels = channels;
  // Odd samples have half the amplitude. In stereo those are the second channel, so swapped
  // channels would fail the comparison.
  for (int i = 0; i < frames * channels; ++i) clip.samples.push_back(std::sin(i * 0.01f) * (i % 2 ? 0.5f : 1.0f));
  clip.samples[0] = 1.5f;  // clamps to full scale
  return clip;
}

// A hand-made header: format, channels, rate, bits, then `data` as given.
std::vector<uint8_t> Header(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> b;
  // Writes the lowest byte first, as RIFF requires: put(16, 4) gives 16, 0, 0, 0.
  auto put = [&b](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back((v >> (8 * i)) & 0xff);
  };
  auto tag = [&b](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  put(36 + 8 + static_cast<uint32_t>(data.size()), 4);
  tag("WAVE");
  tag("LIST");  // an unknown chunk to skip (odd size, padded)
  // The size field counts three bytes and the fourth is padding. A reader that advances by 3 would
  // look for "fmt " one byte too early.
  put(3, 4);
  b.insert(b.end(), {1, 2, 3, 0});
  tag("fmt ");
  put(16, 4);
  put(format, 2);
  put(channels, 2);
  put(rate, 4);
  put(rate * channels * bits / 8, 4);
  // Bytes per frame across all channels: 2 channels at 24 bits give 6.
  put(channels * bits / 8, 2);
  put(bits, 2);
  tag("data");
  put(static_cast<uint32_t>(data.size()), 4);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// The tolerance of 1/32000 is just over one 16-bit step (1/32768). Sample 0 is checked apart
// because 1.5 comes back as about 1.0.
TEST(WavFileTest, RoundTripKeepsSamplesToSixteenBits) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const AudioClip clip = Ramp(channels, 1000);
    AudioClip back;
    std::string error;
    ASSERT_TRUE(DecodeWav(EncodeWav(clip), &back, &error)) << error;
    EXPECT_EQ(back.channels, channels);
    // Stops here on a mismatch, since the loop below indexes both vectors by the original's size.
    ASSERT_EQ(back.samples.size(), clip.samples.size());
    EXPECT_NEAR(back.samples[0], 1.0f, 1e-4f);
    for (size_t i = 1; i < clip.samples.size(); ++i) ASSERT_NEAR(back.samples[i], clip.samples[i], 1.0f / 32000);
  }
}

TEST(WavFileTest, FileRoundTripNamesClipAfterStem) {
  testing_support::TempDir tmp;
  const std::string path = tmp.path() + "/chime.wav";
  std::string error;
  ASSERT_TRUE(WriteWav(Ramp(2, 480), path, &error)) << error;
  AudioClip back;
  ASSERT_TRUE(ReadWav(path, &back, &error)) << error;
  EXPECT_EQ(back.name, "chime");
  EXPECT_EQ(back.frames(), 480);
  EXPECT_FALSE(ReadWav(tmp.path() + "/missing.wav", &back, &error));
  // The parent directory does not exist, so the write has to fail and not create it.
  EXPECT_FALSE(WriteWav(Ramp(1, 10), tmp.path() + "/no/such/dir.wav", &error));
}

TEST(WavFileTest, DecodesFloatAnd24BitPcm) {
  std::vector<uint8_t> f32(8);
  const float values[2] = {0.25f, -0.5f};
  std::memcpy(f32.data(), values, 8);
  AudioClip clip;
  std::string error;
  // Format code 3 is IEEE float and 1 is integer PCM.
  ASSERT_TRUE(DecodeWav(Header(3, 1, kAudioSampleRate, 32, f32), &clip, &error)) << error;
  ASSERT_EQ(clip.samples.size(), 2u);
  EXPECT_FLOAT_EQ(clip.samples[1], -0.5f);
  // 24-bit: 0x400000 = +0.5, 0xC00000 = -0.5.
  ASSERT_TRUE(DecodeWav(Header(1, 2, kAudioSampleRate, 24, {0, 0, 0x40, 0, 0, 0xC0}), &clip, &error)) << error;
  EXPECT_EQ(clip.channels, 2);
  // The same clip is decoded into twice: 0.5 here, not the earlier 0.25, shows that old samples
  // are replaced. 0x400000 / 0x800000 = 0.5.
  EXPECT_FLOAT_EQ(clip.samples[0], 0.5f);
  EXPECT_FLOAT_EQ(clip.samples[1], -0.5f);
}

TEST(WavFileTest, RefusesBrokenOrForeignFiles) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  std::vector<uint8_t> truncated = EncodeWav(Ramp(1, 10));
  // Keeps the 12-byte RIFF/WAVE header and one 8-byte chunk header without its body, so the
  // refusal must come after the RIFF check.
  truncated.resize(20);
  const Case cases[] = {
      {"empty", {}, "RIFF"},
      {"not riff", std::vector<uint8_t>(64, 'x'), "RIFF"},
      {"44.1 kHz", Header(1, 1, 44100, 16, {0, 0}), "44100"},
      {"three channels", Header(1, 3, kAudioSampleRate, 16, {0, 0, 0, 0, 0, 0}), "channel"},
      {"8-bit", Header(1, 1, kAudioSampleRate, 8, {0}), "format"},
      {"truncated", truncated, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioClip clip;
    // Fresh for each case, so a message cannot carry over from the one before.
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, &clip, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine::sounds
