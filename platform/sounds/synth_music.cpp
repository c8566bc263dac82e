// Tuned sounds: the xylophone bars, a success chime and the breathing-guide
// tones.
//
// A xylophone bar is a modal model: a struck free bar rings at inharmonic
// partials (roughly 1 : 3.9 : 9.2 for a tuned bar), the upper ones dying far
// sooner; a tube resonator under the bar lengthens the fundamental. The
// mallet is a short half-sine contact (its width sets how far up the
// partials it reaches) plus a little contact noise.
#include <cmath>

#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {
namespace {

using dsp::Buffer;
using dsp::kRate;
using dsp::Mode;
using dsp::Rng;

// C major from C5 up one octave, then on to A6: MIDI note numbers.
constexpr int kXyloNotes[] = {72, 74, 76, 77, 79, 81, 83, 84, 86, 88, 89, 91, 93};
constexpr int kXyloBars = static_cast<int>(sizeof(kXyloNotes) / sizeof(kXyloNotes[0]));

float NoteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

RawSound XyloBar(int bar) {
  Rng rng(dsp::SeedOf("xylo", bar));
  const float f = NoteHz(kXyloNotes[bar]);
  const float tau = 0.42f * std::sqrt(523.25f / f);
  const std::vector<Mode> modes = {
      {f, tau, 1.0f},
      {f, 0.9f, 0.12f},  // tube resonator sustain
      {f * 3.93f, 0.075f * std::sqrt(523.25f / f), 0.5f},
      {f * 9.2f, 0.022f, 0.3f},
  };
  Buffer out(dsp::Frames(1.3f));
  dsp::Strike(out, 0, modes, dsp::Pulse(0.0002f));
  dsp::Biquad band;
  band.SetBandpass(2600, 0.9f);
  Buffer knock = dsp::NoiseBurst(rng, 0.006f, 0.0002f, 0.0012f);
  for (float& v : knock) v = band.Process(v);
  dsp::AddMono(out, knock, 0, 0.25f);
  dsp::FadeOut(out, 1, 0.25f);
  return {1, std::move(out)};
}

// A bright little success arpeggio on the bars: C6 E6 G6 C7, 70 ms apart.
RawSound SuccessChime(int) {
  Buffer out(dsp::Frames(1.2f));
  const int notes[] = {84, 88, 91, 96};
  for (int k = 0; k < 4; ++k) {
    const float f = NoteHz(notes[k]);
    const std::vector<Mode> modes = {{f, 0.3f, 1.0f}, {f * 3.93f, 0.05f, 0.35f}, {f * 2.0f, 0.12f, 0.15f}};
    dsp::Strike(out, dsp::Frames(0.07f * k), modes, dsp::Pulse(0.0002f), k == 3 ? 1.0f : 0.75f);
  }
  dsp::FadeOut(out, 1, 0.3f);
  return {1, std::move(out)};
}

// ---------------------------------------------------------------- breathing

struct BreathShape {
  float notes[3];
  float rise, hold_end, fall;  // envelope times, s
  float bright_from, bright_to;
  float air_hz;
  float len;  // s: the phase it accompanies
};

// A soft pad chord with a breath of air: the inhale swells and opens up, the
// exhale starts full and settles. Each lasts its whole phase of the guide. Slightly detuned channels for width.
RawSound Breath(int variant) {
  static const BreathShape kShapes[2] = {
      {{261.63f, 392.0f, 659.26f}, 2.6f, 2.6f, 1.0f, 500, 2000, 1100, 3.7f},  // breath_in (3.5 s)
      {{174.61f, 261.63f, 440.0f}, 0.5f, 0.9f, 5.5f, 2000, 420, 700, 6.6f},   // breath_out (6.5 s)
  };
  const BreathShape& s = kShapes[variant % 2];
  Rng rng(dsp::SeedOf("breath", variant));
  const float len = s.len;
  const int frames = dsp::Frames(len);
  Buffer left(frames), right(frames);
  dsp::SineOsc osc[2][3][2];
  dsp::Svf tone_l, tone_r, air;
  air.Set(s.air_hz, 0.7f);
  for (int i = 0; i < frames; ++i) {
    const float t = i / kRate;
    float env = dsp::SmoothStep(t / s.rise);
    if (t > s.hold_end) env *= std::pow(1.0f - dsp::SmoothStep((t - s.hold_end) / s.fall), 1.2f);
    const float progress = std::min(1.0f, t / (s.hold_end + s.fall));
    const float cutoff = s.bright_from + (s.bright_to - s.bright_from) * dsp::SmoothStep(progress);
    float l = 0, r = 0;
    for (int n = 0; n < 3; ++n) {
      const float f = s.notes[n], g = n == 0 ? 0.5f : 0.35f;
      l += g * (osc[0][n][0].Next(f - 0.3f) + 0.15f * osc[0][n][1].Next(2 * f - 0.6f));
      r += g * (osc[1][n][0].Next(f + 0.3f) + 0.15f * osc[1][n][1].Next(2 * f + 0.6f));
    }
    if (i % 32 == 0) {
      tone_l.Set(cutoff, 0.7f);
      tone_r.Set(cutoff, 0.7f);
    }
    tone_l.Process(l);
    tone_r.Process(r);
    air.Process(rng.Bipolar());
    const float breath = air.band() * 0.35f;
    left[i] = (tone_l.low() + breath) * env;
    right[i] = (tone_r.low() + breath * 0.9f) * env;
  }
  Buffer stereo = dsp::Interleave(left, right);
  dsp::AddReverb(stereo, dsp::Reverb(0.8f, 0.5f, 1.1f), 0.35f);
  dsp::FadeOut(stereo, 2, 0.3f);
  return {2, std::move(stereo)};
}

}  // namespace

void AddMusicRecipes(std::vector<SoundRecipe>& out) {
  for (int b = 0; b < kXyloBars; ++b)
    out.push_back({"xylo_" + std::to_string(b), SoundKind::kOneShot, -3, XyloBar, b, /*tuned=*/true});
  out.push_back({"success_chime", SoundKind::kOneShot, -3, SuccessChime, 0, /*tuned=*/true});
  out.push_back({"breath_in", SoundKind::kOneShot, -6, Breath, 0, /*tuned=*/true});
  out.push_back({"breath_out", SoundKind::kOneShot, -6, Breath, 1, /*tuned=*/true});
}

}  // namespace engine::sounds
