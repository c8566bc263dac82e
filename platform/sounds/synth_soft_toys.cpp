// Sound family: soft toys: slime, squishy ball, butter. The slime and the
// squishy ball loop the squish loops of the toy family (synth_toys.cpp);
// this family adds the butter squashes.
//
// Index: butter.
#include <cmath>
#include <string>

#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {
namespace {

using dsp::Buffer;
using dsp::kRate;
using dsp::Rng;

// ------------------------------------------------------------------ butter

// A finger squashing a soft pat of butter: a short wet squelch whose
// resonance sinks as the pat flattens, a dull thump of the finger on the
// board underneath, and the sticky smack as the fat lets go. Each variant
// squashes a little differently (pitch, length, where the smack falls).
RawSound ButterSquish(int variant) {
  Rng rng(dsp::SeedOf("butter_squish", static_cast<uint64_t>(variant)));
  const float length = rng.Range(0.2f, 0.28f);
  const float high = rng.Range(900.0f, 1250.0f), low = rng.Range(260.0f, 340.0f);
  const float sweep = rng.Range(0.05f, 0.08f);
  Buffer out(dsp::Frames(length + 0.05f), 0.0f);
  dsp::Svf squelch, body;
  dsp::OnePole soft(2600);
  dsp::SineOsc thump;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float noise = soft.Low(rng.Bipolar());
    const float f = low + (high - low) * std::exp(-t / sweep);
    squelch.Set(f, 3.2f);
    body.Set(f * 0.55f, 1.4f);
    squelch.Process(noise);
    body.Process(noise);
    const float env = dsp::AttackDecay(t, 0.006f, length * 0.3f);
    float v = (squelch.band() * 1.0f + body.band() * 0.6f) * env;
    v += 0.5f * thump.Next(95.0f + 40.0f * std::exp(-t / 0.02f)) * dsp::AttackDecay(t, 0.002f, 0.025f);
    out[i] = v;
  }
  // The smack: a brief bright burst as the finger lifts from the fat.
  const int at = dsp::Frames(length * rng.Range(0.55f, 0.75f));
  Buffer smack = dsp::NoiseBurst(rng, 0.02f, 0.0005f, 0.004f);
  dsp::Biquad bp;
  bp.SetBandpass(rng.Range(1800.0f, 2600.0f), 1.6f);
  for (float& s : smack) s = bp.Process(s);
  dsp::AddMono(out, smack, at, 0.35f);
  dsp::FadeOut(out, 1, 0.04f);
  return {1, std::move(out)};
}

}  // namespace

void AddSoftToyRecipes(std::vector<SoundRecipe>& out) {
  for (int v = 1; v <= 4; ++v)
    out.push_back({"butter_squish_" + std::to_string(v), SoundKind::kOneShot, -6, ButterSquish, v});
}

}  // namespace engine::sounds
