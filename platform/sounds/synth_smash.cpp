// Sound family: smash toys: bulbs, plates, barrels, glass, balloons, pump.
// Like the impacts, each is a modal bank struck by short pulses with shaped
// noise for contact and scatter; levels and fades come from the library.
//
// Index: bulb smash · wood smash (barrel, crate) · balloon burst.
#include <cmath>

#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {
namespace {

using dsp::Buffer;
using dsp::kRate;
using dsp::Mode;
using dsp::Rng;

Buffer Filtered(Buffer b, float hp_hz, float lp_hz) {
  dsp::Biquad hp, lp;
  hp.SetHighpass(hp_hz);
  lp.SetLowpass(lp_hz);
  for (float& v : b) v = lp.Process(hp.Process(v));
  return b;
}

// --------------------------------------------------------------- bulb smash

// A thin-walled bulb giving way: the dull pop of the vacuum collapsing, a
// bright crack of the glass, then a short, sparse tinkle of light splinters
// (thinner and briefer than a pane or a plate), spread across the field.
RawSound BulbSmash(int) {
  Rng rng(dsp::SeedOf("bulb_smash"));
  const int frames = dsp::Frames(1.1f);
  Buffer stereo(frames * 2, 0.0f);
  Buffer pop(dsp::Frames(0.2f));
  dsp::Strike(pop, 0, {{110, 0.025f, 1.0f}, {230, 0.015f, 0.5f}}, dsp::Pulse(0.003f));
  dsp::AddMono(pop, Filtered(dsp::NoiseBurst(rng, 0.05f, 0.0002f, 0.008f), 300, 2500), 0, 0.8f);
  dsp::AddPanned(stereo, pop, 0, 0.0f, 1.0f);
  Buffer crack = Filtered(dsp::NoiseBurst(rng, 0.03f, 0.00005f, 0.004f), 2500, 14000);
  dsp::Strike(crack, 0, {{3900, 0.02f, 0.5f}, {6100, 0.012f, 0.35f}}, dsp::Pulse(0.00005f));
  dsp::AddPanned(stereo, crack, dsp::Frames(0.004f), 0.0f, 0.9f);
  for (int k = 0; k < 60; ++k) {
    const float t = 0.01f - 0.16f * std::log(1.0f - rng.Uniform() * 0.95f);
    Buffer shard(dsp::Frames(0.1f));
    float f = rng.Range(3400, 8200);
    std::vector<Mode> modes;
    for (int m = 0; m < 3; ++m, f *= rng.Range(1.4f, 2.1f)) modes.push_back({f, rng.Range(0.004f, 0.02f), rng.Range(0.5f, 1.0f)});
    dsp::Strike(shard, 0, modes, dsp::Pulse(0.00004f));
    const float g = rng.Range(0.06f, 0.3f) * std::exp(-t / 0.35f);
    dsp::AddPanned(stereo, shard, dsp::Frames(t), rng.Range(-0.75f, 0.75f), g);
  }
  dsp::AddReverb(stereo, dsp::Reverb(0.45f, 0.5f, 0.6f), 0.25f);
  dsp::FadeOut(stereo, 2, 0.25f);
  return {2, std::move(stereo)};
}

// --------------------------------------------------------------- wood smash

struct WoodSmashShape {
  float body_hz, body_tau, hollow, splinters, length;
};

// Wood bursting apart: a heavy knock of the body (variant 0 a hollow barrel
// with its boomy cavity, variant 1 a dry slatted crate), a dense crackle of
// fibres tearing, and staves or slats clattering down in the tail.
RawSound WoodSmash(int variant) {
  static const WoodSmashShape kShapes[2] = {{150, 0.06f, 1.0f, 90, 1.3f}, {230, 0.035f, 0.3f, 120, 1.1f}};
  const WoodSmashShape& s = kShapes[variant % 2];
  Rng rng(dsp::SeedOf("wood_smash", variant));
  const int frames = dsp::Frames(s.length);
  Buffer stereo(frames * 2, 0.0f);
  Buffer body(dsp::Frames(0.4f));
  const float f0 = s.body_hz;
  dsp::Strike(body, 0,
              {{f0, s.body_tau, 1.0f}, {f0 * 2.6f, s.body_tau * 0.5f, 0.5f}, {f0 * 4.1f, s.body_tau * 0.3f, 0.3f},
               {72, 0.08f * s.hollow + 0.01f, 0.9f * s.hollow}},
              dsp::Pulse(0.0025f));
  dsp::AddMono(body, Filtered(dsp::NoiseBurst(rng, 0.08f, 0.0003f, 0.02f), 80, 1800), 0, 0.9f);
  dsp::AddPanned(stereo, body, 0, 0.0f, 1.0f);
  // Fibres tearing: many tiny band-limited clicks, dense in the first 150 ms.
  for (int k = 0; k < static_cast<int>(s.splinters); ++k) {
    const float t = 0.2f * std::pow(rng.Uniform(), 1.8f);
    Buffer grain = dsp::NoiseBurst(rng, 0.005f, 0.0001f, rng.Range(0.0004f, 0.0018f));
    dsp::Biquad bp;
    bp.SetBandpass(rng.Range(900, 4200), 1.6f);
    for (float& v : grain) v = bp.Process(v);
    dsp::AddPanned(stereo, grain, dsp::Frames(t), rng.Range(-0.5f, 0.5f), rng.Range(0.3f, 1.0f) * (1.0f - t * 3.0f) * 1.4f);
  }
  // Pieces landing: a few small wooden knocks later on, left and right.
  for (int k = 0; k < 9; ++k) {
    const float t = rng.Range(0.18f, s.length - 0.45f);
    const float f = rng.Range(320, 900);
    Buffer knock(dsp::Frames(0.12f));
    dsp::Strike(knock, 0, {{f, 0.02f, 1.0f}, {f * 2.6f, 0.01f, 0.5f}, {f * 4.2f, 0.006f, 0.3f}}, dsp::Pulse(0.0007f));
    dsp::AddPanned(stereo, knock, dsp::Frames(t), rng.Range(-0.8f, 0.8f), rng.Range(0.12f, 0.35f) * std::exp(-t / 0.6f));
  }
  dsp::AddReverb(stereo, dsp::Reverb(0.5f, 0.55f, 0.7f), 0.22f);
  dsp::FadeOut(stereo, 2, 0.3f);
  return {2, std::move(stereo)};
}

// ------------------------------------------------------------- balloon burst

// A big, fully blown balloon bursting: a harder, lower bang than a small
// pop (more air behind it), the torn skin flapping for a moment, and the
// room answering.
RawSound BalloonBurst(int) {
  Rng rng(dsp::SeedOf("balloon_burst"));
  const int frames = dsp::Frames(0.9f);
  Buffer mono(frames);
  dsp::AddMono(mono, dsp::NoiseBurst(rng, 0.05f, 0.00005f, 0.008f), 0, 1.0f);
  dsp::AddMono(mono, Filtered(dsp::NoiseBurst(rng, 0.25f, 0.0004f, 0.05f), 400, 5000), 0, 0.8f);
  dsp::Strike(mono, 0, {{62, 0.06f, 1.6f}, {130, 0.03f, 0.6f}, {240, 0.015f, 0.3f}}, dsp::Pulse(0.004f));
  // Skin flaps: a few quick rubbery slaps right after the bang.
  for (int k = 0; k < 4; ++k) {
    const float t = 0.02f + 0.018f * k + rng.Range(0, 0.006f);
    Buffer flap = Filtered(dsp::NoiseBurst(rng, 0.012f, 0.0004f, 0.003f), 500, 3500);
    dsp::AddMono(mono, flap, dsp::Frames(t), 0.35f * (1.0f - 0.2f * k));
  }
  Buffer stereo = dsp::MonoToStereo(mono);
  dsp::AddReverb(stereo, dsp::Reverb(0.6f, 0.45f, 0.9f), 0.32f);
  dsp::FadeOut(stereo, 2, 0.25f);
  return {2, std::move(stereo)};
}

}  // namespace

void AddSmashRecipes(std::vector<SoundRecipe>& out) {
  out.push_back({"bulb_smash", SoundKind::kOneShot, -3, BulbSmash, 0});
  out.push_back({"barrel_smash", SoundKind::kOneShot, -3, WoodSmash, 0});
  out.push_back({"crate_smash", SoundKind::kOneShot, -3, WoodSmash, 1});
  out.push_back({"balloon_burst", SoundKind::kOneShot, -3, BalloonBurst, 0});
}

}  // namespace engine::sounds
