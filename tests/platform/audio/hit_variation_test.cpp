/*
 * Draws many variations in a row for clips with different pitch and level ranges and checks each
 * against its limits and against the one before. Pitch varies to both sides of 1, while gain only
 * lowers the level. A range of zero must leave its value at exactly 1.
 */
#include "platform/audio/hit_variation.hpp"

#include "platform/random/random.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using engine::AudioClip;
using engine::NextHitVariation;

TEST(HitVariationTest, ConsecutivePlaysDifferWithinTheClipsRange) {
  // A fixed seed makes the draws the same on every run.
  engine::Random::InitState(11);
  struct Case {
    float pitch, level_db;
  };
  for (Case c : {Case{0.03f, 2.0f}, Case{0.0f, 2.0f}, Case{0.05f, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", level " << c.level_db);
    AudioClip clip;
    clip.vary_pitch = c.pitch;
    clip.vary_level_db = c.level_db;
    engine::HitVariation last = NextHitVariation(clip);
    std::set<float> pitches, gains;
    for (int i = 0; i < 200; ++i) {
      const engine::HitVariation v = NextHitVariation(clip);
      EXPECT_GE(v.pitch, 1.0f - c.pitch - 1e-6f);
      EXPECT_LE(v.pitch, 1.0f + c.pitch + 1e-6f);
      EXPECT_LE(v.gain, 1.0f);
      // Converts decibels to a factor: a range of 2 dB allows gains down to 10^(-0.1), about
      // 0.794.
      EXPECT_GE(v.gain, std::pow(10.0f, -c.level_db / 20.0f) - 1e-6f);
      if (c.pitch > 0) {
        // Neighbouring draws must differ, as a repeated value would make two hits in a row sound
        // alike.
        EXPECT_NE(v.pitch, last.pitch) << i;
      } else {
        EXPECT_EQ(v.pitch, 1.0f);
      }
      if (c.level_db > 0) {
        EXPECT_NE(v.gain, last.gain) << i;
      } else {
        EXPECT_EQ(v.gain, 1.0f);
      }
      pitches.insert(v.pitch);
      gains.insert(v.gain);
      last = v;
    }
    // Spread over the whole range, not two values taking turns.
    if (c.pitch > 0) {
      EXPECT_GE(pitches.size(), 6u);
    }
    if (c.level_db > 0) {
      EXPECT_GE(gains.size(), 4u);
    }
  }
  // A clip with its ranges left at their defaults is played unchanged.
  AudioClip plain;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(NextHitVariation(plain).pitch, 1.0f);
    EXPECT_EQ(NextHitVariation(plain).gain, 1.0f);
  }
}

}  // namespace
