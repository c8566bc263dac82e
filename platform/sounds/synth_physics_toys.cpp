// Sound family: physics toys: nails, fruit knife, dominoes, ball table, trash throw, aquarium.
// Hammer blows, chops, domino clacks, paper throws and bin landings come from
// the impact and toy families; this family adds what those lack: the knock
// of two hard resin balls, the bin tipping out its paper and the water
// sounds of the aquarium.
//
// Index: ball knock · bin empty · fish splash.
#include <cmath>

#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {
namespace {

using dsp::Buffer;
using dsp::kRate;
using dsp::Mode;
using dsp::Rng;

RawSound Mono(Buffer b) { return {1, std::move(b)}; }

// ------------------------------------------------------------- ball knock

// Two hard resin balls meeting: a very short, bright click (the contact is a
// point, so the pulse is narrow) ringing a few inharmonic sphere modes that
// die within a few tens of milliseconds, and a soft wooden tray thud under it.
RawSound BallKnock(int) {
  Rng rng(dsp::SeedOf("ball_knock"));
  Buffer out(dsp::Frames(0.16f));
  const std::vector<Mode> sphere = {
      {3150, 0.012f, 1.0f}, {4630, 0.008f, 0.6f}, {6210, 0.005f, 0.4f}, {2280, 0.016f, 0.35f}, {8100, 0.003f, 0.2f}};
  dsp::Strike(out, 0, sphere, dsp::Pulse(0.00015f));
  dsp::Strike(out, 0, {{210, 0.02f, 0.35f}, {480, 0.012f, 0.2f}}, dsp::Pulse(0.0015f));
  dsp::AddMono(out, dsp::BandNoiseBurst(rng, 0.003f, 0.00005f, 0.0005f, 3000, 12000), 0, 0.3f);
  return Mono(std::move(out));
}

// -------------------------------------------------------------- bin empty

// The bin tipped out: paper balls tumbling against each other and the bin
// wall for half a second, a hollow clunk as it is set down on its new spot.
RawSound BinEmpty(int) {
  Rng rng(dsp::SeedOf("bin_empty"));
  Buffer out(dsp::Frames(0.95f));
  for (int k = 0; k < 70; ++k) {
    const float t = 0.02f + 0.5f * std::pow(rng.Uniform(), 1.3f);
    const float g = rng.Range(0.15f, 0.45f) * (1.0f - t * 1.2f);
    dsp::AddMono(out, dsp::BandNoiseBurst(rng, 0.004f, 0.0001f, rng.Range(0.0004f, 0.0012f), 1500, 8000), dsp::Frames(t), g);
  }
  // Soft rolling whoosh of the balls leaving.
  dsp::Svf svf;
  const int whoosh = dsp::Frames(0.5f);
  for (int i = 0; i < whoosh; ++i) {
    const float x = static_cast<float>(i) / whoosh;
    svf.Set(600.0f + 900.0f * x, 0.9f);
    svf.Process(rng.Bipolar());
    out[i] += svf.band() * dsp::HannBump(i / kRate, 0.5f) * 0.25f;
  }
  const std::vector<Mode> bin = {{180, 0.07f, 1.0f}, {415, 0.09f, 0.6f}, {990, 0.05f, 0.35f}, {1690, 0.03f, 0.25f}};
  const int clunk = dsp::Frames(0.62f);
  dsp::Strike(out, clunk, bin, dsp::Pulse(0.004f), 0.9f);
  dsp::Strike(out, clunk, {{80, 0.05f, 0.8f}}, dsp::Pulse(0.007f));
  return Mono(std::move(out));
}

// ------------------------------------------------------------ fish splash

// One bubble's ringing: a sine whose pitch climbs as it rises (Minnaert).
void AddBloop(Buffer& out, int start, float f0, float tau, float gain) {
  float phase = 0;
  const int len = std::min(static_cast<int>(tau * kRate * 7), static_cast<int>(out.size()) - start);
  for (int i = 0; i < len; ++i) {
    const float t = i / kRate;
    out[start + i] += std::sin(phase) * dsp::AttackDecay(t, 0.001f, tau) * gain;
    phase += dsp::kTwoPi * f0 * (1.0f + 2.5f * t) / kRate;
  }
}

// A fish flicking its tail and darting off: a muffled swirl of water (low
// band noise swelling and fading), a few bubbles rising after it, and a soft
// underwater room around it. Three variants with different bubbles.
RawSound FishSplash(int variant) {
  Rng rng(dsp::SeedOf("fish_splash", variant));
  const int frames = dsp::Frames(0.75f);
  Buffer mono(frames, 0.0f);
  dsp::Svf svf;
  const float centre = 380.0f + 90.0f * variant;
  const int swirl = dsp::Frames(0.32f);
  for (int i = 0; i < swirl; ++i) {
    const float x = static_cast<float>(i) / swirl;
    svf.Set(centre * (1.0f + 0.8f * std::sin(x * dsp::kPi)), 1.6f);
    svf.Process(rng.Bipolar());
    mono[i] += svf.band() * dsp::HannBump(i / kRate, 0.32f) * 0.9f;
  }
  const int bubbles = 4 + variant;
  for (int k = 0; k < bubbles; ++k) {
    const float t = 0.03f + 0.05f * k + rng.Range(0.0f, 0.03f);
    AddBloop(mono, dsp::Frames(t), rng.Range(520, 980) * (1.0f + 0.1f * variant), rng.Range(0.012f, 0.022f),
             rng.Range(0.35f, 0.7f));
  }
  Buffer stereo = dsp::MonoToStereo(mono);
  dsp::AddReverb(stereo, dsp::Reverb(0.6f, 0.7f, 0.6f), 0.35f);
  dsp::FadeOut(stereo, 2, 0.2f);
  return {2, std::move(stereo)};
}

}  // namespace

void AddPhysicsToyRecipes(std::vector<SoundRecipe>& out) {
  out.push_back({"ball_knock", SoundKind::kOneShot, -3, BallKnock, 0});
  out.push_back({"bin_empty", SoundKind::kOneShot, -3, BinEmpty, 0});
  for (int v = 0; v < 3; ++v)
    out.push_back({"fish_splash_" + std::to_string(v + 1), SoundKind::kOneShot, -3, FishSplash, v});
}

}  // namespace engine::sounds
