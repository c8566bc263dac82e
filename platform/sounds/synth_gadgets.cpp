// Sound family: fidget gadgets: cube gadgets, pin spinner, pen, sharpener,
// fidget hand. Small mechanisms of hard plastic and springs: most one-shots
// are two short strikes of a modal bank (a catch giving, then a part landing)
// with a little shaped noise for the contact; the loops are built from
// events written modulo the loop length and loop-periodic sources, so their
// end joins their start.
//
// Index: clicker · slider · ratchet · rocker · stick return · pen click ·
// pin button · pencil done · finger flick · loops (roll, buzz, sharpen).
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

// Filtered noise burst: the scrape or tick of two surfaces.
Buffer Noise(Rng& rng, float seconds, float attack, float tau, float lo_hz, float hi_hz) {
  Buffer b = dsp::NoiseBurst(rng, seconds, attack, tau);
  dsp::Biquad hp, lp;
  hp.SetHighpass(lo_hz);
  lp.SetLowpass(hi_hz);
  for (float& v : b) v = lp.Process(hp.Process(v));
  return b;
}

// Modes of a small hard plastic part: `f` scaled by plate-like ratios.
std::vector<Mode> PlasticModes(float f, float tau, float brightness = 1.0f) {
  return {{f, tau, 1.0f},
          {f * 1.72f, tau * 0.7f, 0.7f * brightness},
          {f * 2.61f, tau * 0.5f, 0.5f * brightness},
          {f * 3.9f, tau * 0.35f, 0.3f * brightness}};
}

// ----------------------------------------------------------------- clicker

// A tactile dome clicker: the dome snapping through (bright, tight), then the
// cap bottoming on its stop with a hollow little knock.
RawSound GadgetClicker(int) {
  Rng rng(dsp::SeedOf("gadget_clicker"));
  Buffer out(dsp::Frames(0.07f));
  dsp::Strike(out, 0, PlasticModes(3100, 0.0035f), dsp::Pulse(0.0001f), 0.8f);
  dsp::AddMono(out, Noise(rng, 0.003f, 0.0001f, 0.0005f, 3500, 12000), 0, 0.3f);
  const int land = dsp::Frames(0.006f);
  dsp::Strike(out, land, PlasticModes(1150, 0.007f, 0.8f), dsp::Pulse(0.0004f));
  dsp::AddMono(out, Noise(rng, 0.006f, 0.0002f, 0.0015f, 600, 5000), land, 0.25f);
  return Mono(std::move(out));
}

// ------------------------------------------------------------------ slider

// A slide knob gliding along its slot (a short rising scrape) and dropping
// into the detent at the end with a snap.
RawSound GadgetSlide(int) {
  Rng rng(dsp::SeedOf("gadget_slide"));
  Buffer out(dsp::Frames(0.12f));
  const int glide = dsp::Frames(0.055f);
  dsp::Svf band;
  for (int i = 0; i < glide; ++i) {
    const float t = i / kRate;
    band.Set(1800.0f + 2600.0f * t / 0.055f, 1.6f);
    band.Process(rng.Bipolar());
    out[i] += band.band() * 0.22f * dsp::SmoothStep(t / 0.012f) * (0.6f + 0.4f * t / 0.055f);
  }
  dsp::Strike(out, glide, PlasticModes(2300, 0.005f), dsp::Pulse(0.00015f));
  dsp::AddMono(out, Noise(rng, 0.004f, 0.0001f, 0.0008f, 2500, 11000), glide, 0.35f);
  dsp::Strike(out, glide + dsp::Frames(0.004f), {{620, 0.012f, 0.5f}, {1340, 0.008f, 0.3f}}, dsp::Pulse(0.0008f));
  return Mono(std::move(out));
}

// ----------------------------------------------------------------- ratchet

// A knob turned 30 degrees against a sprung pawl: five detent ticks, each
// louder where the pawl is let go, over a faint friction hiss. 0.5 s.
RawSound GadgetRatchet(int) {
  Rng rng(dsp::SeedOf("gadget_ratchet"));
  Buffer out(dsp::Frames(0.5f));
  const int hiss_frames = dsp::Frames(0.42f);
  dsp::Svf band;
  band.Set(4200, 0.9f);
  for (int i = 0; i < hiss_frames; ++i) {
    band.Process(rng.Bipolar());
    const float t = i / kRate;
    out[i] += band.band() * 0.03f * dsp::SmoothStep(t / 0.03f) * dsp::SmoothStep((0.42f - t) / 0.1f);
  }
  // The turn eases out, so the ticks come closer together at first and spread at the end.
  const float at[5] = {0.012f, 0.075f, 0.145f, 0.23f, 0.34f};
  for (int k = 0; k < 5; ++k) {
    const int start = dsp::Frames(at[k] + rng.Range(-0.004f, 0.004f));
    const float g = k == 4 ? 1.0f : rng.Range(0.55f, 0.75f);
    dsp::Strike(out, start, PlasticModes(2600 + rng.Range(-150, 150), 0.004f), dsp::Pulse(0.00012f), g);
    dsp::AddMono(out, Noise(rng, 0.003f, 0.0001f, 0.0006f, 3000, 12000), start, 0.25f * g);
    dsp::Strike(out, start + dsp::Frames(0.002f), {{780, 0.01f, 0.35f * g}}, dsp::Pulse(0.0006f));
  }
  return Mono(std::move(out));
}

// ------------------------------------------------------------------ rocker

// A chunky rocker tipping over: the contact spring trips, then the rocker
// body slaps its housing, deeper and rounder than a wall switch.
RawSound GadgetRocker(int) {
  Rng rng(dsp::SeedOf("gadget_rocker"));
  Buffer out(dsp::Frames(0.16f));
  dsp::Strike(out, 0, {{3600, 0.0025f, 1.0f}, {5400, 0.0018f, 0.5f}}, dsp::Pulse(0.0001f), 0.4f);
  const int slap = dsp::Frames(0.018f);
  dsp::Strike(out, slap, PlasticModes(820, 0.014f, 0.7f), dsp::Pulse(0.0009f));
  dsp::Strike(out, slap, {{210, 0.022f, 0.45f}}, dsp::Pulse(0.002f));
  dsp::AddMono(out, Noise(rng, 0.012f, 0.0003f, 0.0025f, 400, 4000), slap, 0.3f);
  return Mono(std::move(out));
}

// ------------------------------------------------------------ stick return

// A thumb stick let go: it flies back to centre on its rubber boot with a
// soft thock and a brief, fast-dying spring twang.
RawSound GadgetStickReturn(int) {
  Rng rng(dsp::SeedOf("gadget_stick_return"));
  Buffer out(dsp::Frames(0.2f));
  dsp::Strike(out, 0, {{340, 0.02f, 1.0f}, {760, 0.01f, 0.45f}, {1500, 0.005f, 0.25f}}, dsp::Pulse(0.0018f));
  dsp::SineOsc spring;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i / kRate;
    const float f = 1250.0f * (1.0f + 0.04f * std::sin(kTwoPi * 38.0f * t));
    out[i] += 0.12f * spring.Next(f) * dsp::AttackDecay(t, 0.002f, 0.035f);
  }
  dsp::AddMono(out, Noise(rng, 0.01f, 0.0005f, 0.002f, 300, 2500), 0, 0.3f);
  return Mono(std::move(out));
}

// --------------------------------------------------------------- pen click

// A retractable ballpoint: the cam catching (a bright metallic tick with the
// spring ringing), then the plunger and refill landing a few ms later.
RawSound PenClick(int) {
  Rng rng(dsp::SeedOf("pen_click"));
  Buffer out(dsp::Frames(0.09f));
  dsp::Strike(out, 0, {{4300, 0.004f, 1.0f}, {6900, 0.0025f, 0.6f}, {2900, 0.005f, 0.5f}}, dsp::Pulse(0.00008f), 0.7f);
  dsp::AddMono(out, Noise(rng, 0.0025f, 0.00005f, 0.0004f, 4000, 14000), 0, 0.35f);
  // The spring: a thin, high ring that dies fast.
  dsp::Strike(out, 0, {{7800, 0.012f, 0.12f}, {9300, 0.009f, 0.08f}}, dsp::Pulse(0.00005f));
  const int land = dsp::Frames(0.009f);
  dsp::Strike(out, land, PlasticModes(1700, 0.006f, 0.9f), dsp::Pulse(0.0003f));
  dsp::AddMono(out, Noise(rng, 0.005f, 0.0001f, 0.001f, 900, 7000), land, 0.25f);
  return Mono(std::move(out));
}

// -------------------------------------------------------------- pin button

// A big spring-loaded push button: a plastic chunk as it bottoms out and the
// coil spring inside humming briefly.
RawSound PinButton(int) {
  Rng rng(dsp::SeedOf("pin_button"));
  Buffer out(dsp::Frames(0.22f));
  dsp::Strike(out, 0, PlasticModes(1450, 0.006f), dsp::Pulse(0.0002f), 0.6f);
  const int bottom = dsp::Frames(0.007f);
  dsp::Strike(out, bottom, {{460, 0.018f, 1.0f}, {980, 0.01f, 0.5f}, {2100, 0.005f, 0.3f}}, dsp::Pulse(0.0012f));
  dsp::AddMono(out, Noise(rng, 0.01f, 0.0002f, 0.002f, 500, 5000), bottom, 0.3f);
  dsp::SineOsc coil, coil2;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i / kRate;
    const float e = dsp::AttackDecay(t, 0.004f, 0.05f);
    out[i] += 0.1f * coil.Next(2380.0f) * e + 0.05f * coil2.Next(3710.0f) * e;
  }
  return Mono(std::move(out));
}

// ------------------------------------------------------------- pencil done

// A used-up pencil: the stub pops free of the blade with a woody tock, then a
// bright two-note chime says "one more".
RawSound PencilDone(int) {
  Rng rng(dsp::SeedOf("pencil_done"));
  Buffer out(dsp::Frames(0.75f));
  dsp::Strike(out, 0, {{720, 0.02f, 1.0f}, {1630, 0.012f, 0.5f}, {2950, 0.006f, 0.3f}}, dsp::Pulse(0.0009f));
  dsp::AddMono(out, Noise(rng, 0.01f, 0.0002f, 0.002f, 800, 6000), 0, 0.35f);
  const float notes[2] = {1318.5f, 1975.5f};  // E6, B6
  for (int k = 0; k < 2; ++k) {
    const int at = dsp::Frames(0.09f + 0.11f * k);
    const float f = notes[k];
    dsp::Strike(out, at, {{f, 0.22f, 0.55f}, {f * 3.93f, 0.05f, 0.12f}, {f * 2.0f, 0.1f, 0.08f}}, dsp::Pulse(0.0004f));
  }
  dsp::FadeOut(out, 1, 0.2f);
  return Mono(std::move(out));
}

// ------------------------------------------------------------ finger flick

// A soft rubber finger flicked: a quick airy swish, then the finger wobbling
// back, a low rubbery boing that bends and dies.
RawSound FingerFlick(int) {
  Rng rng(dsp::SeedOf("finger_flick"));
  Buffer out(dsp::Frames(0.45f));
  dsp::Svf swish;
  for (int i = 0; i < dsp::Frames(0.06f); ++i) {
    const float t = i / kRate;
    swish.Set(900.0f + 2400.0f * t / 0.06f, 1.2f);
    swish.Process(rng.Bipolar());
    out[i] += swish.band() * 0.25f * dsp::HannBump(t, 0.06f);
  }
  dsp::SineOsc body, over;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i / kRate;
    if (t < 0.02f) continue;
    const float u = t - 0.02f;
    const float f = 150.0f * (1.0f + 0.35f * std::exp(-u / 0.03f)) * (1.0f + 0.05f * std::sin(kTwoPi * 11.0f * u));
    out[i] += 0.8f * body.Next(f) * dsp::AttackDecay(u, 0.004f, 0.09f);
    out[i] += 0.2f * over.Next(f * 2.7f) * dsp::AttackDecay(u, 0.003f, 0.03f);
  }
  dsp::FadeOut(out, 1, 0.1f);
  return Mono(std::move(out));
}

// ------------------------------------------------------------------- loops

// A dial or gear rolling under the finger: detent teeth ticking 24 times a
// second with a little jitter, over the soft rumble of the axle. 1 s.
RawSound GadgetRollLoop(int) {
  Rng rng(dsp::SeedOf("gadget_roll_loop"));
  const int frames = dsp::Frames(1.0f);
  Buffer out(frames, 0.0f);
  const Buffer noise = dsp::NoiseTable(rng, frames);
  dsp::Svf rumble;
  rumble.Set(520, 1.2f);
  dsp::RunPeriodic(frames, dsp::Frames(0.2f), [&](int i, bool write) {
    rumble.Process(noise[i]);
    if (write) out[i] = rumble.band() * 0.18f;
  });
  const int ticks = 24;
  for (int k = 0; k < ticks; ++k) {
    const int at = (k * frames / ticks + rng.Int(-120, 120) + frames) % frames;
    Buffer tick(dsp::Frames(0.02f));
    dsp::Strike(tick, 0, PlasticModes(2200 + rng.Range(-200, 200), 0.0035f), dsp::Pulse(0.00015f));
    dsp::AddMono(out, tick, at, rng.Range(0.5f, 0.8f), true);
  }
  return Mono(std::move(out));
}

// A small electric buzzer: a 120 Hz reed tone rich in odd harmonics with its
// armature rattling a little. 1 s, whole cycles only.
RawSound GadgetBuzzLoop(int) {
  Rng rng(dsp::SeedOf("gadget_buzz_loop"));
  const int frames = dsp::Frames(1.0f);
  Buffer out(frames, 0.0f);
  const Buffer noise = dsp::NoiseTable(rng, frames);
  std::vector<dsp::LoopOsc> partials;
  const float gains[8] = {1.0f, 0.35f, 0.55f, 0.22f, 0.35f, 0.14f, 0.2f, 0.1f};
  for (int k = 1; k <= 8; ++k) partials.emplace_back(120.0f * k, frames, 0.3f * k);
  dsp::Svf rattle;
  rattle.Set(2600, 2.5f);
  dsp::RunPeriodic(frames, dsp::Frames(0.1f), [&](int i, bool write) {
    float v = 0;
    for (int k = 0; k < 8; ++k) v += partials[k].Next() * gains[k];
    v = std::tanh(1.4f * v);
    rattle.Process(noise[i]);
    const float flutter = 0.85f + 0.15f * dsp::LoopSine(i, frames, 240);
    if (write) out[i] = v * 0.5f * flutter + rattle.band() * 0.12f * flutter;
  });
  return Mono(std::move(out));
}

// A pencil turning in a sharpener: dense crisp grains of wood shaving under
// the blade, catching and letting go about seven times a second, over the
// dry scrape of the cone. 1.5 s.
RawSound PencilSharpenLoop(int) {
  Rng rng(dsp::SeedOf("pencil_sharpen_loop"));
  const int frames = dsp::Frames(1.5f);
  Buffer out(frames, 0.0f);
  const Buffer noise = dsp::NoiseTable(rng, frames);
  dsp::Svf scrape;
  scrape.Set(2300, 0.8f);
  dsp::RunPeriodic(frames, dsp::Frames(0.3f), [&](int i, bool write) {
    scrape.Process(noise[i]);
    const float cut = 0.5f + 0.5f * dsp::LoopSine(i, frames, 11);
    if (write) out[i] = scrape.band() * (0.12f + 0.16f * cut * cut);
  });
  for (int k = 0; k < 900; ++k) {
    const int at = rng.Int(0, frames);
    const float cut = 0.5f + 0.5f * dsp::LoopSine(at, frames, 11);
    dsp::Biquad bp;
    bp.SetBandpass(rng.Range(1800, 6500), 1.3f);
    Buffer grain = dsp::NoiseBurst(rng, 0.004f, 0.00005f, rng.Range(0.0003f, 0.001f));
    for (float& v : grain) v = bp.Process(v);
    dsp::AddMono(out, grain, at, (0.2f + 0.8f * cut) * rng.Range(0.2f, 0.6f), true);
  }
  return Mono(std::move(out));
}

}  // namespace

void AddGadgetRecipes(std::vector<SoundRecipe>& out) {
  out.push_back({"gadget_clicker", SoundKind::kOneShot, -3, GadgetClicker, 0});
  out.push_back({"gadget_slide", SoundKind::kOneShot, -3, GadgetSlide, 0});
  out.push_back({"gadget_ratchet", SoundKind::kOneShot, -3, GadgetRatchet, 0});
  out.push_back({"gadget_rocker", SoundKind::kOneShot, -3, GadgetRocker, 0});
  out.push_back({"gadget_stick_return", SoundKind::kOneShot, -3, GadgetStickReturn, 0});
  out.push_back({"pen_click", SoundKind::kOneShot, -3, PenClick, 0});
  out.push_back({"pin_button", SoundKind::kOneShot, -3, PinButton, 0});
  out.push_back({"pencil_done", SoundKind::kOneShot, -3, PencilDone, 0});
  out.push_back({"finger_flick", SoundKind::kOneShot, -3, FingerFlick, 0});
  out.push_back({"gadget_roll_loop", SoundKind::kLoop, -16, GadgetRollLoop, 0});
  out.push_back({"gadget_buzz_loop", SoundKind::kLoop, -16, GadgetBuzzLoop, 0});
  out.push_back({"pencil_sharpen_loop", SoundKind::kLoop, -16, PencilSharpenLoop, 0});
}

}  // namespace engine::sounds
