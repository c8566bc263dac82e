// Toy sounds: spring, paper throw and bin, balloon and pump, fireworks,
// bubbles, and the short seamless loops played while a toy is held (squish,
// slime, soap cutting, spinner). Loops are built from loop-periodic sources
// (noise tables, whole-cycle LFOs, events written modulo the loop length)
// run through dsp::RunPeriodic, so their end joins their start exactly.
//
// Index: spring · paper and bin · balloon and pump · fireworks · bubbles ·
// loops.
#include <cmath>

#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {
namespace {

using dsp::Buffer;
using dsp::kRate;
using dsp::kTwoPi;
using dsp::Mode;
using dsp::Rng;

RawSound Mono(Buffer b) { return {1, std::move(b)}; }

Buffer Filtered(Buffer b, float lp_hz, float hp_hz = 0) {
  dsp::Biquad lp, hp;
  lp.SetLowpass(lp_hz);
  if (hp_hz > 0) hp.SetHighpass(hp_hz);
  for (float& v : b) {
    v = lp.Process(v);
    if (hp_hz > 0) v = hp.Process(v);
  }
  return b;
}

// ------------------------------------------------------------------ spring

// A plucked coil: the pitch drops from the pluck and wobbles as the spring
// sways, harmonics fade sooner than the fundamental, and a dispersive
// metallic chirp rides on the attack.
RawSound SpringBoing(int) {
  Rng rng(dsp::SeedOf("spring_boing"));
  Buffer out(dsp::Frames(0.95f));
  dsp::SineOsc h1, h2, h3, chirp;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i / kRate;
    const float wobble = 1.0f + 0.11f * std::exp(-t / 0.35f) * std::sin(kTwoPi * 8.5f * t);
    const float f = 196.0f * (1.0f + 0.55f * std::exp(-t / 0.04f)) * wobble;
    float v = 0.9f * h1.Next(f) * dsp::AttackDecay(t, 0.003f, 0.2f);
    v += 0.4f * h2.Next(f * 2.01f) * dsp::AttackDecay(t, 0.003f, 0.14f);
    v += 0.18f * h3.Next(f * 3.03f) * dsp::AttackDecay(t, 0.003f, 0.07f);
    const float fc = 3800.0f - 2200.0f * std::min(1.0f, t / 0.08f);
    v += 0.12f * chirp.Next(fc) * dsp::AttackDecay(t, 0.001f, 0.03f);
    out[i] = v;
  }
  dsp::AddMono(out, Filtered(dsp::NoiseBurst(rng, 0.006f, 0.0002f, 0.0012f), 6000, 1500), 0, 0.25f);
  dsp::FadeOut(out, 1, 0.3f);
  return Mono(std::move(out));
}

// ---------------------------------------------------------- paper and bin

// A crumpled paper ball flying past: band noise sweeping up and back down
// with the swing, plus rustle crackle while it moves.
RawSound PaperThrow(int) {
  Rng rng(dsp::SeedOf("paper_throw"));
  const float len = 0.55f;
  Buffer out(dsp::Frames(len));
  dsp::Svf svf;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i / kRate;
    const float rise = dsp::SmoothStep(t / 0.22f), fall = 1.0f - dsp::SmoothStep((t - 0.22f) / 0.3f);
    const float env = t < 0.22f ? rise * rise : fall * fall;
    const float centre = t < 0.22f ? 400.0f + 1500.0f * rise : 700.0f + 1200.0f * fall;
    svf.Set(centre, 1.1f);
    svf.Process(rng.Bipolar());
    out[i] += svf.band() * env;
    if (rng.Uniform() < 45.0f / kRate * env * 4) {
      Buffer grain = Filtered(dsp::NoiseBurst(rng, 0.002f, 0.0001f, 0.0005f), 9000, 2500);
      dsp::AddMono(out, grain, static_cast<int>(i), 0.35f * env);
    }
  }
  return Mono(std::move(out));
}

// The ball landing in a bin: crumple on impact, the hollow bin answering,
// and a soft bottom thump.
RawSound BinLand(int) {
  Rng rng(dsp::SeedOf("bin_land"));
  Buffer out(dsp::Frames(0.6f));
  for (int k = 0; k < 25; ++k) {
    const float t = 0.05f * std::pow(rng.Uniform(), 1.5f);
    dsp::AddMono(out, Filtered(dsp::NoiseBurst(rng, 0.003f, 0.0001f, 0.0007f), 8000, 1800), dsp::Frames(t),
                 rng.Range(0.2f, 0.5f));
  }
  const std::vector<Mode> bin = {
      {190, 0.06f, 1.0f}, {440, 0.08f, 0.7f}, {1020, 0.05f, 0.4f}, {1730, 0.035f, 0.3f}, {2600, 0.02f, 0.2f}};
  dsp::Strike(out, 0, bin, dsp::Pulse(0.003f));
  dsp::Strike(out, dsp::Frames(0.004f), {{85, 0.05f, 0.8f}}, dsp::Pulse(0.006f));
  return Mono(std::move(out));
}

// -------------------------------------------------------- balloon and pump

RawSound BalloonPop(int) {
  Rng rng(dsp::SeedOf("balloon_pop"));
  const int frames = dsp::Frames(0.6f);
  Buffer mono(frames);
  // The skin tearing: an instant broadband crack with a short bright tail.
  Buffer crack = dsp::NoiseBurst(rng, 0.06f, 0.00008f, 0.01f);
  dsp::AddMono(mono, crack, 0, 1.0f);
  dsp::AddMono(mono, Filtered(dsp::NoiseBurst(rng, 0.2f, 0.0003f, 0.04f), 2500), 0, 0.7f);
  // The released air: a low pressure bump.
  dsp::Strike(mono, 0, {{95, 0.035f, 1.2f}, {210, 0.02f, 0.4f}}, dsp::Pulse(0.0025f));
  Buffer stereo = dsp::MonoToStereo(mono);
  dsp::AddReverb(stereo, dsp::Reverb(0.5f, 0.45f, 0.8f), 0.3f);
  dsp::FadeOut(stereo, 2, 0.2f);
  return {2, std::move(stereo)};
}

// One push of a hand pump: air rushing through the hose with a soft hiss,
// a low chuff of the piston and the valve clicking at the end.
RawSound PumpStroke(int) {
  Rng rng(dsp::SeedOf("pump_stroke"));
  Buffer out(dsp::Frames(0.6f));
  dsp::Svf air, whistle;
  air.Set(1400, 1.4f);
  whistle.Set(3200, 4.0f);
  dsp::OnePole chuff(300);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i / kRate;
    const float env = dsp::SmoothStep(t / 0.06f) * (1.0f - dsp::SmoothStep((t - 0.3f) / 0.16f));
    const float n = rng.Bipolar();
    air.Process(n);
    whistle.Process(n);
    out[i] = (air.band() + 0.35f * whistle.band() + 1.6f * chuff.Low(n)) * env;
  }
  const int valve = dsp::Frames(0.47f);
  dsp::Strike(out, valve, {{2600, 0.003f, 1.0f}, {4100, 0.002f, 0.5f}, {1300, 0.006f, 0.4f}}, dsp::Pulse(0.0002f), 0.4f);
  return Mono(std::move(out));
}

// --------------------------------------------------------------- fireworks

// A rocket whistle climbing in pitch over a hiss of burning fuel.
RawSound FireworkLaunch(int) {
  Rng rng(dsp::SeedOf("firework_launch"));
  const float len = 1.5f;
  Buffer out(dsp::Frames(len));
  dsp::SineOsc tone;
  dsp::Biquad hiss;
  hiss.SetHighpass(2000);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i / kRate;
    const float f = 900.0f + 1700.0f * std::pow(t / 1.3f, 0.8f);
    const float env = dsp::SmoothStep(t / 0.12f) * (1.0f - dsp::SmoothStep((t - 1.1f) / 0.4f));
    const float wobble = 1.0f + 0.01f * std::sin(kTwoPi * 23.0f * t);
    out[i] = (0.55f * tone.Next(f * wobble) + 0.3f * hiss.Process(rng.Bipolar())) * env;
  }
  return Mono(std::move(out));
}

// The mortar thump of a shell leaving its tube.
RawSound FireworkThump(int) {
  Rng rng(dsp::SeedOf("firework_thump"));
  Buffer out(dsp::Frames(0.5f));
  dsp::Strike(out, 0, {{70, 0.06f, 1.0f}, {130, 0.03f, 0.5f}, {260, 0.015f, 0.2f}}, dsp::Pulse(0.004f));
  dsp::AddMono(out, Filtered(dsp::NoiseBurst(rng, 0.3f, 0.001f, 0.05f), 800), 0, 0.6f);
  return Mono(std::move(out));
}

// A shell bursting overhead: a deep boom, a crack, a long wide tail and a
// late echo off distant buildings.
RawSound FireworkBang(int) {
  Rng rng(dsp::SeedOf("firework_bang"));
  const int frames = dsp::Frames(2.8f);
  Buffer mono(frames);
  dsp::Strike(mono, 0, {{58, 0.3f, 0.3f}, {92, 0.18f, 0.22f}, {150, 0.08f, 0.15f}}, dsp::Pulse(0.005f));
  dsp::AddMono(mono, Filtered(dsp::NoiseBurst(rng, 0.8f, 0.001f, 0.09f), 2500), 0, 1.4f);
  dsp::AddMono(mono, Filtered(dsp::NoiseBurst(rng, 0.06f, 0.0001f, 0.01f), 9000, 1500), 0, 0.5f);
  Buffer echo = Filtered(Buffer(mono.begin(), mono.begin() + dsp::Frames(1.2f)), 900);
  dsp::AddMono(mono, echo, dsp::Frames(0.38f), 0.22f);
  Buffer stereo = dsp::MonoToStereo(mono);
  dsp::AddReverb(stereo, dsp::Reverb(0.85f, 0.5f, 1.3f), 0.6f);
  dsp::FadeOut(stereo, 2, 0.6f);
  return {2, std::move(stereo)};
}

// The glittering after a burst: hundreds of tiny snaps spread in space.
RawSound FireworkCrackle(int) {
  Rng rng(dsp::SeedOf("firework_crackle"));
  const int frames = dsp::Frames(2.3f);
  Buffer stereo(frames * 2, 0.0f);
  for (int k = 0; k < 320; ++k) {
    const float t = 0.05f + 1.5f * std::pow(rng.Uniform(), 0.8f);
    Buffer snap = Filtered(dsp::NoiseBurst(rng, 0.004f, 0.00005f, rng.Range(0.0002f, 0.0007f)), 12000, 2500);
    const float g = std::pow(rng.Uniform(), 2.0f) * (1.0f - t / 1.8f);
    dsp::AddPanned(stereo, snap, dsp::Frames(t), rng.Range(-0.9f, 0.9f), g);
  }
  dsp::Biquad fizz_l, fizz_r;
  fizz_l.SetHighpass(5000);
  fizz_r.SetHighpass(5000);
  for (int i = 0; i < frames; ++i) {
    const float t = i / kRate;
    const float e = 0.03f * dsp::SmoothStep(t / 0.2f) * (1.0f - dsp::SmoothStep((t - 0.9f) / 0.8f));
    stereo[2 * i] += fizz_l.Process(rng.Bipolar()) * e;
    stereo[2 * i + 1] += fizz_r.Process(rng.Bipolar()) * e;
  }
  dsp::AddReverb(stereo, dsp::Reverb(0.75f, 0.45f, 1.1f), 0.4f);
  dsp::FadeOut(stereo, 2, 0.4f);
  return {2, std::move(stereo)};
}

// ----------------------------------------------------------------- bubbles

// One bubble: a sine whose pitch climbs as the bubble rises and shrinks
// (Minnaert resonance), dying within tens of milliseconds.
void AddBubble(Buffer& out, int start, float f0, float tau, float gain, float rise = 3.0f, bool wrap = false) {
  const int len = std::min(static_cast<int>(tau * kRate * 7), static_cast<int>(out.size()));
  float phase = 0;
  const int n = static_cast<int>(out.size());
  for (int i = 0; i < len; ++i) {
    const float t = i / kRate;
    const float v = std::sin(phase) * dsp::AttackDecay(t, 0.0008f, tau) * gain;
    phase += kTwoPi * f0 * (1.0f + rise * t) / kRate;
    int at = start + i;
    if (wrap) {
      at %= n;
    } else if (at >= n) {
      break;
    }
    out[at] += v;
  }
}

RawSound Bubble(int variant) {
  static const float kF0[3] = {480, 650, 860};
  Buffer out(dsp::Frames(0.26f));
  const float f0 = kF0[variant % 3];
  AddBubble(out, 0, f0, 0.03f, 1.0f);
  AddBubble(out, dsp::Frames(0.07f + 0.02f * variant), f0 * 1.45f, 0.02f, 0.5f);
  return Mono(std::move(out));
}

// ------------------------------------------------------------------- loops

// Squeezing something soft and wet: two resonant bands sweep with the
// squeeze and small wet pops come and go. 2 s.
RawSound SquishLoop(int) {
  Rng rng(dsp::SeedOf("squish_loop"));
  const int frames = dsp::Frames(2.0f);
  Buffer out(frames, 0.0f);
  const Buffer noise = dsp::NoiseTable(rng, frames);
  dsp::Svf a, b;
  dsp::RunPeriodic(frames, dsp::Frames(0.5f), [&](int i, bool write) {
    const float s1 = dsp::LoopSine(i, frames, 2), s2 = dsp::LoopSine(i, frames, 3, 1.3f);
    a.Set(420.0f + 220.0f * s1, 3.0f);
    b.Set(980.0f + 300.0f * s2, 2.5f);
    a.Process(noise[i]);
    b.Process(noise[i]);
    const float squeeze = 0.55f + 0.45f * dsp::LoopSine(i, frames, 2, -1.2f);
    if (write) out[i] = (a.band() + 0.5f * b.band()) * squeeze * squeeze;
  });
  for (int k = 0; k < 16; ++k)
    AddBubble(out, rng.Int(0, frames), rng.Range(250, 700), rng.Range(0.008f, 0.016f), rng.Range(0.08f, 0.25f), 6.0f, true);
  return Mono(std::move(out));
}

// Sticky slime: a dense crackle of tiny bubbles bursting over a low squelch
// that swells with four presses per loop. 3 s.
RawSound SlimeLoop(int) {
  Rng rng(dsp::SeedOf("slime_squelch_loop"));
  const int frames = dsp::Frames(3.0f);
  Buffer out(frames, 0.0f);
  const Buffer noise = dsp::NoiseTable(rng, frames);
  dsp::Svf low;
  dsp::OnePole smooth(1500);
  dsp::RunPeriodic(frames, dsp::Frames(0.5f), [&](int i, bool write) {
    const float press = 0.5f + 0.5f * dsp::LoopSine(i, frames, 4);
    low.Set(220.0f + 380.0f * press, 4.0f);
    low.Process(smooth.Low(noise[i]));
    if (write) out[i] = low.band() * (0.3f + 0.7f * press);
  });
  for (int k = 0; k < 120; ++k) {
    const int at = rng.Int(0, frames);
    const float press = 0.5f + 0.5f * dsp::LoopSine(at, frames, 4);
    AddBubble(out, at, rng.Range(600, 2000), rng.Range(0.004f, 0.01f), rng.Range(0.05f, 0.2f) * (0.3f + press), 9.0f, true);
  }
  return Mono(std::move(out));
}

// A knife gliding through a soap bar: a fine crisp crackle of grains over a
// soft scraping band. 2 s.
RawSound SoapCutLoop(int) {
  Rng rng(dsp::SeedOf("soap_cut_loop"));
  const int frames = dsp::Frames(2.0f);
  Buffer out(frames, 0.0f);
  const Buffer noise = dsp::NoiseTable(rng, frames);
  dsp::Svf scrape;
  scrape.Set(3500, 0.8f);
  dsp::RunPeriodic(frames, dsp::Frames(0.2f), [&](int i, bool write) {
    scrape.Process(noise[i]);
    if (write) out[i] = scrape.band() * 0.12f * (0.8f + 0.2f * dsp::LoopSine(i, frames, 3));
  });
  for (int k = 0; k < 700; ++k) {
    const int at = rng.Int(0, frames);
    const float g = (0.25f + 0.75f * std::pow(rng.Uniform(), 2.0f)) * (0.75f + 0.25f * dsp::LoopSine(at, frames, 3));
    dsp::Biquad bp;
    bp.SetBandpass(rng.Range(2500, 7000), 1.5f);
    Buffer grain = dsp::NoiseBurst(rng, 0.003f, 0.00005f, rng.Range(0.0002f, 0.0008f));
    for (float& v : grain) v = bp.Process(v);
    dsp::AddMono(out, grain, at, g * 0.5f, true);
  }
  return Mono(std::move(out));
}

// A fidget spinner at speed: three arms chopping the air (a whoosh
// modulated 36 times a second), bearing rumble with the balls' tick rate,
// and a faint hum at the arm rate's harmonics. 2 s, whole cycles only.
RawSound SpinnerLoop(int) {
  Rng rng(dsp::SeedOf("spinner_whirr_loop"));
  const int frames = dsp::Frames(2.0f);
  Buffer out(frames, 0.0f);
  const Buffer noise = dsp::NoiseTable(rng, frames);
  dsp::Svf air, bearing;
  air.Set(900, 0.9f);
  bearing.Set(3200, 2.0f);
  std::vector<dsp::LoopOsc> hum;
  for (int k = 1; k <= 6; ++k) hum.emplace_back(36.0f * k, frames, 0.7f * k);
  const float hum_gain[6] = {0.05f, 0.09f, 0.06f, 0.04f, 0.025f, 0.015f};
  dsp::RunPeriodic(frames, dsp::Frames(0.3f), [&](int i, bool write) {
    air.Process(noise[i]);
    bearing.Process(noise[(i * 7 + 1234) % frames]);
    const float arm = 0.5f + 0.5f * dsp::LoopSine(i, frames, 72);
    const float balls = 0.7f + 0.3f * dsp::LoopSine(i, frames, 168);
    float v = air.band() * (0.25f + 0.75f * arm * arm) * 0.9f + bearing.band() * balls * 0.25f;
    for (int k = 0; k < 6; ++k) v += hum[k].Next() * hum_gain[k];
    if (write) out[i] = v;
  });
  return Mono(std::move(out));
}

}  // namespace

void AddToyRecipes(std::vector<SoundRecipe>& out) {
  out.push_back({"spring_boing", SoundKind::kOneShot, -3, SpringBoing, 0});
  out.push_back({"paper_throw", SoundKind::kOneShot, -3, PaperThrow, 0});
  out.push_back({"bin_land", SoundKind::kOneShot, -3, BinLand, 0});
  out.push_back({"balloon_pop", SoundKind::kOneShot, -3, BalloonPop, 0});
  out.push_back({"pump_stroke", SoundKind::kOneShot, -3, PumpStroke, 0});
  out.push_back({"firework_launch", SoundKind::kOneShot, -3, FireworkLaunch, 0});
  out.push_back({"firework_thump", SoundKind::kOneShot, -3, FireworkThump, 0});
  out.push_back({"firework_bang", SoundKind::kOneShot, -3, FireworkBang, 0});
  out.push_back({"firework_crackle", SoundKind::kOneShot, -3, FireworkCrackle, 0});
  for (int v = 0; v < 3; ++v) out.push_back({"bubble_" + std::to_string(v + 1), SoundKind::kOneShot, -3, Bubble, v});
  out.push_back({"squish_loop", SoundKind::kLoop, -14, SquishLoop, 0});
  out.push_back({"slime_squelch_loop", SoundKind::kLoop, -14, SlimeLoop, 0});
  out.push_back({"soap_cut_loop", SoundKind::kLoop, -16, SoapCutLoop, 0});
  out.push_back({"spinner_whirr_loop", SoundKind::kLoop, -14, SpinnerLoop, 0});
}

}  // namespace engine::sounds
