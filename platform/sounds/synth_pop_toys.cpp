// Sound family: pop toys: bubble fidget, rotating fidget, pea pod, crocodile teeth.
//
// Index: fidget pops · fidget turn · pea pops · tooth click.
#include <cmath>

#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {
namespace {

using dsp::Buffer;
using dsp::kRate;
using dsp::Mode;
using dsp::Rng;

RawSound Mono(Buffer b) { return {1, std::move(b)}; }

Buffer Filtered(Buffer b, float hz, bool high) {
  dsp::Biquad f;
  if (high) f.SetHighpass(hz);
  else f.SetLowpass(hz);
  for (float& v : b) v = f.Process(v);
  return b;
}

// --------------------------------------------------------------- fidget pops

struct FidgetPopShape {
  float f0, drop, drop_tau, decay, length, snap_gain, snap_at;
};

// A small fidget bubble flipping through: the thin dome's snap (a bright
// click with a tiny plastic ring) a moment before the pitched "tok" of the
// inverted dome, whose pitch falls as the air under it settles; a breath of
// air escapes past the rim. The deep variant is a wider, softer dome.
RawSound FidgetPop(int variant) {
  static const FidgetPopShape kShapes[2] = {
      {760, 0.5f, 0.007f, 0.02f, 0.12f, 0.3f, 0.0025f},   // fidget_pop
      {470, 0.7f, 0.009f, 0.03f, 0.15f, 0.22f, 0.0035f},  // fidget_pop_deep
  };
  const FidgetPopShape& s = kShapes[variant % 2];
  Rng rng(dsp::SeedOf("fidget_pop", variant));
  Buffer out(dsp::Frames(s.length));
  const int at = dsp::Frames(s.snap_at);
  dsp::SineOsc body, second;
  for (size_t i = at; i < out.size(); ++i) {
    const float t = (i - at) / kRate;
    const float f = s.f0 * (1.0f + s.drop * std::exp(-t / s.drop_tau));
    float v = body.Next(f) * dsp::AttackDecay(t, 0.0009f, s.decay);
    v += 0.3f * second.Next(f * 2.7f) * dsp::AttackDecay(t, 0.0006f, s.decay * 0.3f);
    out[i] = std::tanh(1.8f * v) / std::tanh(1.8f);
  }
  dsp::Strike(out, 0, {{3900, 0.0025f, 1.0f}, {6100, 0.0015f, 0.6f}, {2600, 0.003f, 0.4f}}, dsp::Pulse(0.0001f),
              s.snap_gain);
  dsp::Biquad band;
  band.SetBandpass(2300.0f - 500.0f * variant, 1.2f);
  Buffer air = dsp::NoiseBurst(rng, 0.03f, 0.002f, 0.006f);
  for (float& v : air) v = band.Process(v);
  dsp::AddMono(out, air, at, 0.18f);
  return Mono(Filtered(std::move(out), 8000.0f, false));
}

// ------------------------------------------------------------- fidget turn

// The fidget turned over in the hand: a soft swish of air rising and falling
// with the quarter-second turn, and the light flap of the silicone settling.
RawSound FidgetTurn(int) {
  Rng rng(dsp::SeedOf("fidget_turn"));
  Buffer out(dsp::Frames(0.36f));
  dsp::Svf air;
  const float turn = 0.25f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i / kRate;
    const float u = std::min(t / turn, 1.0f);
    air.Set(500.0f + 1300.0f * std::sin(3.14159f * u), 1.4f);
    air.Process(rng.Bipolar());
    out[i] = air.band() * dsp::HannBump(t, turn) * 0.8f;
  }
  const int flap = dsp::Frames(turn - 0.01f);
  dsp::Strike(out, flap, {{240, 0.02f, 1.0f}, {520, 0.012f, 0.5f}, {1100, 0.006f, 0.25f}}, dsp::Pulse(0.003f), 0.5f);
  dsp::AddMono(out, Filtered(dsp::NoiseBurst(rng, 0.02f, 0.001f, 0.005f), 1800.0f, false), flap, 0.3f);
  return Mono(std::move(out));
}

// ---------------------------------------------------------------- pea pops

struct PeaShape {
  float squelch_hz, pop_hz, drop, gap;
};

// A pea squeezed out of its pod: a short wet squelch as the pod's skin
// slides (a resonant band of noise sweeping up), then the round "plip" of
// the pea bursting free, its pitch dropping fast, with a drop of juice.
RawSound PeaPop(int variant) {
  static const PeaShape kShapes[3] = {
      {480, 340, 1.1f, 0.045f},
      {560, 410, 0.9f, 0.038f},
      {420, 290, 1.3f, 0.052f},
  };
  const PeaShape& s = kShapes[variant % 3];
  Rng rng(dsp::SeedOf("pea_pop", variant));
  Buffer out(dsp::Frames(0.22f));
  dsp::Svf wet;
  const int gap = dsp::Frames(s.gap);
  for (int i = 0; i < gap + dsp::Frames(0.01f); ++i) {
    const float t = i / kRate;
    wet.Set(s.squelch_hz * (1.0f + 1.6f * t / s.gap), 5.0f);
    wet.Process(rng.Bipolar());
    out[i] += wet.band() * dsp::HannBump(t, s.gap + 0.01f) * 0.5f;
  }
  dsp::SineOsc pop;
  for (size_t i = gap; i < out.size(); ++i) {
    const float t = (i - gap) / kRate;
    const float f = s.pop_hz * (1.0f + s.drop * std::exp(-t / 0.008f));
    out[i] += std::tanh(2.0f * pop.Next(f) * dsp::AttackDecay(t, 0.0012f, 0.03f)) * 0.9f;
  }
  dsp::Biquad drip;
  drip.SetBandpass(1400.0f + 150.0f * variant, 2.0f);
  Buffer juice = dsp::NoiseBurst(rng, 0.025f, 0.001f, 0.005f);
  for (float& v : juice) v = drip.Process(v);
  dsp::AddMono(out, juice, gap, 0.3f);
  return Mono(Filtered(std::move(out), 6500.0f, false));
}

// -------------------------------------------------------------- tooth click

// A toy crocodile's tooth pressed into its gum: the plastic catch clicking
// over, then the hollow knock of the tooth bottoming out in the jaw.
RawSound ToothClick(int) {
  Rng rng(dsp::SeedOf("tooth_click"));
  Buffer out(dsp::Frames(0.14f));
  dsp::Strike(out, 0, {{2900, 0.003f, 1.0f}, {4600, 0.002f, 0.6f}, {6800, 0.0015f, 0.3f}}, dsp::Pulse(0.00012f), 0.6f);
  const int knock = dsp::Frames(0.012f);
  dsp::Strike(out, knock,
              {{620, 0.02f, 1.0f}, {1280, 0.012f, 0.55f}, {2050, 0.008f, 0.35f}, {260, 0.03f, 0.5f}},
              dsp::Pulse(0.0009f));
  dsp::AddMono(out, Filtered(dsp::NoiseBurst(rng, 0.006f, 0.0002f, 0.0012f), 2500.0f, true), knock, 0.25f);
  return Mono(std::move(out));
}

}  // namespace

void AddPopToyRecipes(std::vector<SoundRecipe>& out) {
  out.push_back({"fidget_pop", SoundKind::kOneShot, -3, FidgetPop, 0});
  out.push_back({"fidget_pop_deep", SoundKind::kOneShot, -3, FidgetPop, 1});
  out.push_back({"fidget_turn", SoundKind::kOneShot, -6, FidgetTurn, 0});
  for (int v = 0; v < 3; ++v) out.push_back({"pea_pop_" + std::to_string(v + 1), SoundKind::kOneShot, -3, PeaPop, v});
  out.push_back({"tooth_click", SoundKind::kOneShot, -4, ToothClick, 0});
}

}  // namespace engine::sounds
