// The DSP kit's promises that the sounds rely on: loops primed with
// RunPeriodic are periodic, loop oscillators close on themselves, a mode
// rings at its gain, and the finishing steps land where they say.
#include "platform/sounds/dsp.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::sounds::dsp {
namespace {

// A filter fed a loop-periodic source and primed on the loop's tail gives the
// same loop a long-running filter settles into.
TEST(DspTest, RunPeriodicEntersTheLoopInSteadyState) {
  Rng rng(7);
  const int n = 4800;
  const Buffer source = NoiseTable(rng, n);
  Biquad primed;
  primed.SetLowpass(300, 2.0f);
  Buffer loop(n);
  RunPeriodic(n, n / 2, [&](int i, bool write) {
    const float y = primed.Process(source[i]);
    if (write) loop[i] = y;
  });
  Biquad steady;
  steady.SetLowpass(300, 2.0f);
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < n; ++i) {
      const float y = steady.Process(source[i]);
      if (pass == 2) {
        ASSERT_NEAR(y, loop[i], 1e-4f) << i;
      }
    }
  }
}

TEST(DspTest, FilterPeriodicMatchesASettledFilter) {
  Rng rng(3);
  const Buffer source = NoiseTable(rng, 9600);
  Buffer loop = source;
  Biquad hp;
  hp.SetHighpass(40);
  FilterPeriodic(loop, hp);
  Biquad settled;
  settled.SetHighpass(40);
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t i = 0; i < source.size(); ++i) {
      const float y = settled.Process(source[i]);
      if (pass == 2) {
        ASSERT_NEAR(y, loop[i], 1e-3f) << i;  // float rounding, not state, differs
      }
    }
  }
}

TEST(DspTest, LoopOscillatorIsPeriodicOverItsLoop) {
  const int n = Frames(2.0f);
  LoopOsc osc(440.3f, n, 0.4f);
  EXPECT_NEAR(osc.hz() * 2.0, std::round(osc.hz() * 2.0), 1e-9);
  const float first = osc.Next();
  for (int i = 1; i < n; ++i) osc.Next();
  EXPECT_NEAR(osc.Next(), first, 1e-5f);
  EXPECT_NEAR(LoopSine(n, n, 3, 0.2f), LoopSine(0, n, 3, 0.2f), 1e-6f);
}

TEST(DspTest, ModeRingsAtItsGainAndDecaysWithItsTau) {
  ModalBank bank(std::vector<Mode>{{500, 0.05f, 0.8f}});
  float peak_first = 0, peak_later = 0;
  const int period = Frames(0.01f);
  for (int i = 0; i < Frames(0.06f); ++i) {
    const float y = std::fabs(bank.Process(i == 0 ? 1.0f : 0.0f));
    if (i < period) peak_first = std::max(peak_first, y);
    if (i >= Frames(0.05f)) peak_later = std::max(peak_later, y);
  }
  EXPECT_NEAR(peak_first, 0.8f, 0.02f);
  EXPECT_NEAR(peak_later / peak_first, std::exp(-1.0f), 0.08f);  // one tau later
  EXPECT_EQ(ModalBank(std::vector<Mode>{{30000, 0.1f, 1}}).size(), 0) << "modes above Nyquist are dropped";
}

TEST(DspTest, FinishingStepsLandOnTheirTargets) {
  Rng rng(11);
  Buffer b(4800);
  for (float& v : b) v = 0.3f + rng.Bipolar();
  RemoveMean(b, 1);
  double mean = 0;
  for (float v : b) mean += v;
  EXPECT_NEAR(mean / b.size(), 0.0, 1e-6);
  NormalizePeak(b, -3.0f);
  EXPECT_NEAR(GainToDb(PeakOf(b)), -3.0f, 1e-3f);
  FadeIn(b, 1, 0.001f);
  FadeOut(b, 1, 0.005f);
  EXPECT_EQ(b.front(), 0.0f);
  EXPECT_EQ(b.back(), 0.0f);
  Buffer loud(1000, 0);
  for (size_t i = 0; i < loud.size(); ++i) loud[i] = 3.0f * std::sin(i * 0.05f);
  SoftLimit(loud, 0.9f);
  EXPECT_LE(PeakOf(loud), 0.9f);
  EXPECT_GT(PeakOf(loud), 0.85f);
  Buffer quiet(4800);
  for (size_t i = 0; i < quiet.size(); ++i) quiet[i] = 0.01f * std::sin(i * 0.05f);
  NormalizeRms(quiet, -12.0f, -1.0f);
  EXPECT_NEAR(GainToDb(RmsOf(quiet)), -12.0f, 0.05f);
}

}  // namespace
}  // namespace engine::sounds::dsp
