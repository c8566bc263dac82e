// Sound family: cutting and shredding: soap, shredder.
#include "platform/sounds/synth_recipes.hpp"

#include <cmath>

namespace engine::sounds {
namespace {

using dsp::Buffer;
using dsp::Mode;
using dsp::Rng;

RawSound Mono(Buffer b) { return {1, std::move(b)}; }

Buffer Filtered(Buffer b, float hz, bool low) {
  dsp::Biquad f;
  if (low)
    f.SetLowpass(hz);
  else
    f.SetHighpass(hz);
  for (float& v : b) v = f.Process(v);
  return b;
}

// ------------------------------------------------------------ soap slice end

// The blade leaving the last of the soap and meeting the board: a short
// waxy crackle that thins out, a soft wooden knock, and the slice's faint
// sticky release from the blade. 0.45 s.
RawSound SoapSliceEnd(int) {
  Rng rng(dsp::SeedOf("soap_slice_end"));
  Buffer out(dsp::Frames(0.45f));
  const int knock = dsp::Frames(0.05f);
  for (int k = 0; k < 90; ++k) {
    const float t = 0.05f * std::pow(rng.Uniform(), 0.7f);
    Buffer grain = dsp::NoiseBurst(rng, 0.003f, 0.00005f, rng.Range(0.0002f, 0.0007f));
    dsp::Biquad bp;
    bp.SetBandpass(rng.Range(2500, 6500), 1.4f);
    for (float& v : grain) v = bp.Process(v);
    dsp::AddMono(out, grain, dsp::Frames(t), rng.Range(0.2f, 0.6f) * (0.4f + t * 12.0f));
  }
  const std::vector<Mode> board = {{190, 0.045f, 1.0f}, {430, 0.025f, 0.55f}, {980, 0.012f, 0.25f},
                                   {2100, 0.006f, 0.1f}};
  dsp::Strike(out, knock, board, dsp::Pulse(0.0025f), 1.6f);
  dsp::AddMono(out, Filtered(dsp::NoiseBurst(rng, 0.06f, 0.001f, 0.012f), 900.0f, true), knock, 0.5f);
  // Release: a soft smack of the slice peeling off the blade.
  Buffer peel = Filtered(dsp::NoiseBurst(rng, 0.05f, 0.004f, 0.01f), 1400.0f, false);
  dsp::AddMono(out, Filtered(std::move(peel), 3800.0f, true), dsp::Frames(0.16f), 0.25f);
  return Mono(std::move(out));
}

// --------------------------------------------------------------- shred grind

// An object caught by the shredder's blades: a burst of tearing and
// snapping over the motor straining (its hum dips, then recovers), settling
// into the rattle of pieces dropping through. 1.3 s.
RawSound ShredGrind(int) {
  Rng rng(dsp::SeedOf("shred_grind"));
  const float seconds = 1.3f;
  Buffer out(dsp::Frames(seconds));
  // Motor: a hum whose pitch sags under load.
  dsp::SineOsc h1, h2, h3;
  dsp::Svf roar;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / dsp::kRate;
    const float load = dsp::AttackDecay(t, 0.05f, 0.35f);
    const float f = 95.0f - 28.0f * load;
    const float env = std::min(t / 0.02f, 1.0f) * (0.55f + 0.45f * load) * (1.0f - dsp::SmoothStep(std::max(0.0f, t - 1.0f) / 0.3f));
    roar.Set(600 + 900 * load, 0.7f);
    roar.Process(rng.Bipolar());
    out[i] += (h1.Next(f) * 0.35f + h2.Next(2 * f) * 0.2f + h3.Next(3 * f) * 0.1f) * env * 0.5f;
    out[i] += roar.band() * env * 0.35f;
  }
  // Tearing: dense short fractures in the first half second, thinning after.
  for (int k = 0; k < 260; ++k) {
    const float t = 0.7f * std::pow(rng.Uniform(), 1.8f);
    Buffer grain = dsp::NoiseBurst(rng, 0.006f, 0.0001f, rng.Range(0.0004f, 0.002f));
    dsp::Biquad bp;
    bp.SetBandpass(rng.Range(900, 4800), 1.6f);
    for (float& v : grain) v = bp.Process(v);
    dsp::AddMono(out, grain, dsp::Frames(t), rng.Range(0.3f, 1.0f) * (1.0f - t * 1.1f) * 1.6f);
  }
  // A few hard snaps of plastic and metal.
  for (int k = 0; k < 7; ++k) {
    const int at = dsp::Frames(rng.Range(0.02f, 0.5f));
    const float base = rng.Range(700, 1600);
    dsp::Strike(out, at, {{base, 0.012f, 1.0f}, {base * 2.3f, 0.007f, 0.6f}, {base * 4.1f, 0.004f, 0.35f}},
                dsp::Pulse(0.0005f), rng.Range(0.3f, 0.6f));
  }
  // Pieces rattling down.
  for (int k = 0; k < 22; ++k) {
    const int at = dsp::Frames(rng.Range(0.45f, 1.2f));
    dsp::Strike(out, at, {{rng.Range(1800, 3400), 0.006f, 1.0f}, {rng.Range(4000, 6000), 0.003f, 0.5f}},
                dsp::Pulse(0.0004f), rng.Range(0.05f, 0.18f));
  }
  return Mono(std::move(out));
}

}  // namespace

void AddCuttingRecipes(std::vector<SoundRecipe>& out) {
  out.push_back({"soap_slice_end", SoundKind::kOneShot, -4, SoapSliceEnd, 0});
  out.push_back({"shred_grind", SoundKind::kOneShot, -3, ShredGrind, 0});
}

}  // namespace engine::sounds
