// Sound family: puzzle and gentle toys: colour sort, number puzzle, petals, corn, glass cleaning.
//
//   color_sort_solved  a soft glassy bell chord rolled upwards (G5 B5 D6 G6) in a small room
//   petal_pluck        the little tear and snap of a petal pulled from its flower
//   corn_kernel_pop    one kernel popping off the cob: a crisp crack over a juicy squish
#include <cmath>

#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {
namespace {

using dsp::Buffer;
using dsp::Mode;
using dsp::Rng;

Buffer Filtered(Buffer b, dsp::Biquad f) {
  for (float& v : b) v = f.Process(v);
  return b;
}

// Bell partials of a small glass bowl: near-harmonic, the upper ones dying fast.
RawSound ColorSortSolved(int) {
  const float notes[] = {783.99f, 987.77f, 1174.66f, 1567.98f};
  Buffer left(dsp::Frames(1.6f)), right(dsp::Frames(1.6f));
  for (int k = 0; k < 4; ++k) {
    const float f = notes[k];
    const std::vector<Mode> modes = {{f, 0.55f, 1.0f}, {f * 2.01f, 0.22f, 0.32f}, {f * 2.76f, 0.09f, 0.16f},
                                     {f * 1.003f, 0.7f, 0.35f}};  // slow shimmer against the fundamental
    Buffer& side = k % 2 == 0 ? left : right;
    Buffer& other = k % 2 == 0 ? right : left;
    dsp::Strike(side, dsp::Frames(0.085f * k), modes, dsp::Pulse(0.0009f), 0.8f);
    dsp::Strike(other, dsp::Frames(0.085f * k + 0.004f), modes, dsp::Pulse(0.0009f), 0.45f);
  }
  Buffer stereo = dsp::Interleave(left, right);
  dsp::AddReverb(stereo, dsp::Reverb(0.6f, 0.5f, 0.8f), 0.28f);
  dsp::FadeOut(stereo, 2, 0.35f);
  return {2, std::move(stereo)};
}

// Fibres tearing (a quick run of soft ticks), then the stem snapping with a small, hollow pop.
RawSound PetalPluck(int) {
  Rng rng(dsp::SeedOf("petal_pluck"));
  Buffer out(dsp::Frames(0.22f));
  for (int k = 0; k < 14; ++k) {
    const float t = 0.045f * k / 14.0f + rng.Range(0.0f, 0.003f);
    dsp::Biquad bp;
    bp.SetBandpass(rng.Range(2500, 6000), 1.2f);
    Buffer tick = Filtered(dsp::NoiseBurst(rng, 0.004f, 0.0001f, 0.0006f), bp);
    dsp::AddMono(out, tick, dsp::Frames(t), 0.25f + 0.5f * k / 14.0f);
  }
  const int snap = dsp::Frames(0.05f);
  dsp::Strike(out, snap, {{620, 0.018f, 0.8f}, {1390, 0.01f, 0.4f}, {2900, 0.006f, 0.25f}}, dsp::Pulse(0.0007f));
  dsp::Biquad lp;
  lp.SetLowpass(4000);
  dsp::AddMono(out, Filtered(dsp::NoiseBurst(rng, 0.012f, 0.0002f, 0.003f), lp), snap, 0.6f);
  dsp::FadeOut(out, 1, 0.05f);
  return {1, std::move(out)};
}

// The kernel's skin cracking (a bright click and a few fractures) and its juicy inside giving way.
RawSound CornKernelPop(int) {
  Rng rng(dsp::SeedOf("corn_kernel_pop"));
  Buffer out(dsp::Frames(0.16f));
  dsp::Strike(out, 0, {{1800, 0.006f, 0.7f}, {3400, 0.004f, 0.5f}, {5200, 0.003f, 0.3f}}, dsp::Pulse(0.00025f));
  for (int k = 0; k < 22; ++k) {
    const float t = 0.05f * std::pow(rng.Uniform(), 1.5f);
    dsp::Biquad bp;
    bp.SetBandpass(rng.Range(1500, 5500), 1.6f);
    Buffer grain = Filtered(dsp::NoiseBurst(rng, 0.003f, 0.0001f, rng.Range(0.0003f, 0.001f)), bp);
    dsp::AddMono(out, grain, dsp::Frames(t), rng.Range(0.3f, 0.9f) * (1.0f - t * 10.0f));
  }
  // The squish: a short wet burst swept downwards.
  dsp::Svf svf;
  const int wet = dsp::Frames(0.07f), at = dsp::Frames(0.006f);
  for (int i = 0; i < wet && at + i < static_cast<int>(out.size()); ++i) {
    const float x = static_cast<float>(i) / wet;
    svf.Set(1400.0f - 900.0f * x, 2.2f);
    svf.Process(rng.Bipolar());
    out[at + i] += svf.band() * dsp::AttackDecay(x * 0.07f, 0.004f, 0.02f) * 0.9f;
  }
  dsp::FadeOut(out, 1, 0.04f);
  return {1, std::move(out)};
}

}  // namespace

void AddGentleToyRecipes(std::vector<SoundRecipe>& out) {
  out.push_back({"color_sort_solved", SoundKind::kOneShot, -4, ColorSortSolved, 0});
  out.push_back({"petal_pluck", SoundKind::kOneShot, -4, PetalPluck, 0});
  out.push_back({"corn_kernel_pop", SoundKind::kOneShot, -4, CornKernelPop, 0});
}

}  // namespace engine::sounds
