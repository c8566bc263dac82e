// Impact sounds: short struck or snapped objects. Most are a modal bank (a
// few damped resonances with the object's ratios) driven by a contact pulse
// whose width sets the brightness, plus a little shaped noise for the
// contact itself. Levels and fades are applied by the library afterwards.
//
// Index: silicone pops · plastic click / snap · switches · glass and plate ·
// wood and hammer · metal · crunch · knife · bite · domino · card · UI tap.
#include <cmath>

#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {
namespace {

using dsp::Buffer;
using dsp::kRate;
using dsp::Mode;
using dsp::Rng;

RawSound Mono(Buffer b) { return {1, std::move(b)}; }

// High-passed noise burst: the tick of two hard surfaces meeting.
Buffer Tick(Rng& rng, float seconds, float tau, float hp_hz) {
  Buffer b = dsp::NoiseBurst(rng, seconds, 0.0001f, tau);
  dsp::Biquad hp;
  hp.SetHighpass(hp_hz);
  for (float& v : b) v = hp.Process(v);
  return b;
}

Buffer Lowpassed(Buffer b, float hz) {
  dsp::Biquad lp;
  lp.SetLowpass(hz);
  for (float& v : b) v = lp.Process(v);
  return b;
}

// ------------------------------------------------------------ silicone pop

struct PopShape {
  float f0, sweep, sweep_tau, decay, length, cavity, click;
};

// The hollow thock of a pushed silicone bubble: a pitched body that drops
// fast onto its resting pitch (the dome inverting), a cavity overtone that
// dies sooner, a soft low push, and a tiny contact click on top.
RawSound SiliconePop(int variant) {
  static const PopShape kShapes[4] = {
      {430, 0.85f, 0.006f, 0.022f, 0.11f, 2.32f, 0.22f},
      {520, 0.65f, 0.005f, 0.018f, 0.09f, 2.45f, 0.26f},
      {360, 1.05f, 0.008f, 0.028f, 0.13f, 2.18f, 0.18f},
      {610, 0.55f, 0.004f, 0.015f, 0.08f, 2.6f, 0.3f},
  };
  const PopShape& s = kShapes[variant % 4];
  Rng rng(dsp::SeedOf("pop", variant));
  Buffer out(dsp::Frames(s.length));
  dsp::SineOsc body, cavity, push;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i / kRate;
    const float f = s.f0 * (1.0f + s.sweep * std::exp(-t / s.sweep_tau));
    float v = body.Next(f) * dsp::AttackDecay(t, 0.0012f, s.decay);
    v += 0.22f * cavity.Next(f * s.cavity) * dsp::AttackDecay(t, 0.0008f, s.decay * 0.35f);
    v += 0.35f * push.Next(s.f0 * 0.42f) * dsp::AttackDecay(t, 0.003f, 0.012f);
    out[i] = std::tanh(1.6f * v) / std::tanh(1.6f);  // rounded, rubbery body
  }
  Buffer click = Tick(rng, 0.004f, 0.0007f, 2500.0f);
  dsp::AddMono(out, click, 0, s.click);
  // Air squeezed past the rim: a short band of noise around 1.8 kHz.
  dsp::Biquad band;
  band.SetBandpass(1800.0f + 300.0f * variant, 1.4f);
  Buffer air = dsp::NoiseBurst(rng, 0.02f, 0.001f, 0.004f);
  for (float& v : air) v = band.Process(v);
  dsp::AddMono(out, air, 0, 0.25f);
  return Mono(Lowpassed(std::move(out), 7000.0f));
}

// ------------------------------------------------------- plastic click / snap

const std::vector<Mode> kClickModes = {
    {2400, 0.004f, 1.0f}, {3700, 0.003f, 0.7f}, {5300, 0.002f, 0.5f}, {1250, 0.008f, 0.4f}, {7100, 0.0015f, 0.3f}};

RawSound PlasticClick(int) {
  Rng rng(dsp::SeedOf("plastic_click"));
  Buffer out(dsp::Frames(0.05f));
  dsp::Strike(out, 0, kClickModes, dsp::Pulse(0.00012f));
  dsp::AddMono(out, Tick(rng, 0.002f, 0.0004f, 3000.0f), 0, 0.35f);
  return Mono(std::move(out));
}

// A small pre-click as the catch gives, then the snap of the part landing.
RawSound PlasticSnap(int) {
  Rng rng(dsp::SeedOf("plastic_snap"));
  Buffer out(dsp::Frames(0.1f));
  dsp::Strike(out, 0, kClickModes, dsp::Pulse(0.00015f), 0.35f);
  const int snap = dsp::Frames(0.013f);
  const std::vector<Mode> snap_modes = {
      {1700, 0.007f, 1.0f}, {2900, 0.005f, 0.8f}, {4400, 0.003f, 0.6f}, {850, 0.012f, 0.5f}, {6300, 0.002f, 0.3f}};
  dsp::Strike(out, snap, snap_modes, dsp::Pulse(0.0002f));
  dsp::AddMono(out, Tick(rng, 0.005f, 0.0012f, 2000.0f), snap, 0.5f);
  return Mono(std::move(out));
}

// ---------------------------------------------------------------- switches

struct SwitchShape {
  float gap, body_hz, body_tau, click_gain, thump_hz;
};

// Two parts: the bright click of the contact spring tripping, then the body
// of the actuator bottoming out in its housing.
RawSound Switch(int variant) {
  static const SwitchShape kShapes[2] = {
      {0.026f, 620, 0.018f, 0.55f, 175},  // switch_clack: heavy toggle
      {0.016f, 900, 0.012f, 0.7f, 240},   // switch_toggle: lighter rocker
  };
  const SwitchShape& s = kShapes[variant % 2];
  Rng rng(dsp::SeedOf("switch", variant));
  Buffer out(dsp::Frames(0.17f));
  const std::vector<Mode> click = {{3400, 0.003f, 1.0f}, {5200, 0.002f, 0.6f}, {2150, 0.004f, 0.5f}};
  dsp::Strike(out, 0, click, dsp::Pulse(0.0001f), s.click_gain);
  dsp::AddMono(out, Tick(rng, 0.002f, 0.0003f, 4000.0f), 0, 0.2f * s.click_gain);
  const int at = dsp::Frames(s.gap);
  const std::vector<Mode> body = {{s.body_hz, s.body_tau, 1.0f},
                                  {s.body_hz * 1.86f, s.body_tau * 0.65f, 0.6f},
                                  {s.body_hz * 3.05f, s.body_tau * 0.45f, 0.4f},
                                  {s.body_hz * 4.4f, s.body_tau * 0.3f, 0.25f},
                                  {s.thump_hz, 0.025f, 0.55f}};
  dsp::Strike(out, at, body, dsp::Pulse(0.0011f));
  dsp::AddMono(out, Lowpassed(dsp::NoiseBurst(rng, 0.01f, 0.0002f, 0.002f), 3500.0f), at, 0.35f);
  return Mono(std::move(out));
}

// ------------------------------------------------------------------- glass

// A few random high glass modes: one small shard ringing.
std::vector<Mode> ShardModes(Rng& rng, float lo_hz, float hi_hz, int count) {
  std::vector<Mode> modes;
  float f = rng.Range(lo_hz, hi_hz);
  for (int k = 0; k < count; ++k) {
    modes.push_back({f, rng.Range(0.004f, 0.03f) / (1.0f + 0.4f * k), rng.Range(0.4f, 1.0f)});
    f *= rng.Range(1.35f, 2.2f);
  }
  return modes;
}

RawSound GlassCrack(int) {
  Rng rng(dsp::SeedOf("glass_crack"));
  Buffer out(dsp::Frames(0.4f));
  // The crack runs: a quick series of ticks, each louder part exciting the pane.
  float t = 0, gain = 1.0f;
  for (int k = 0; k < 5; ++k) {
    const int at = dsp::Frames(t);
    dsp::Strike(out, at, ShardModes(rng, 2600, 5200, 3), dsp::Pulse(0.00006f), gain * 0.6f);
    dsp::AddMono(out, Tick(rng, 0.006f, 0.0008f, 2200.0f), at, gain);
    t += rng.Range(0.004f, 0.011f);
    gain *= rng.Range(0.55f, 0.8f);
  }
  // The pane's own ring, low in level, and two late settling ticks.
  dsp::Strike(out, 0, {{1850, 0.06f, 0.12f}, {4300, 0.04f, 0.08f}, {7600, 0.02f, 0.05f}}, dsp::Pulse(0.0001f));
  for (float late : {0.09f, 0.17f})
    dsp::AddMono(out, Tick(rng, 0.003f, 0.0004f, 4000.0f), dsp::Frames(late + rng.Range(0, 0.03f)), 0.15f);
  return Mono(std::move(out));
}

struct ShatterShape {
  float shard_lo, shard_hi, thud, hiss, count;
};

// Variant 0 glass, variant 1 a ceramic plate: lower, duller shards, more thud.
RawSound Shatter(int variant) {
  static const ShatterShape kShapes[2] = {{2400, 7000, 0.5f, 0.16f, 150}, {1300, 4200, 1.2f, 0.08f, 110}};
  const ShatterShape& sh = kShapes[variant % 2];
  Rng rng(dsp::SeedOf("glass_shatter", variant));
  const int frames = dsp::Frames(1.9f);
  Buffer stereo(frames * 2, 0.0f);
  // Impact: a broadband burst and a small dull thud.
  Buffer impact = Tick(rng, 0.08f, 0.02f, 900.0f);
  dsp::Strike(impact, 0, {{150, 0.03f, sh.thud}, {320, 0.02f, 0.6f * sh.thud}}, dsp::Pulse(0.002f));
  dsp::AddPanned(stereo, impact, 0, 0.0f, 1.0f);
  // Spray of small fragments, dense at first and thinning out, spread across.
  for (int k = 0; k < static_cast<int>(sh.count); ++k) {
    const float t = -0.33f * std::log(1.0f - rng.Uniform() * 0.97f);
    Buffer shard(dsp::Frames(0.15f));
    dsp::Strike(shard, 0, ShardModes(rng, sh.shard_lo, sh.shard_hi, rng.Int(2, 5)), dsp::Pulse(0.00005f));
    const float g = rng.Range(0.08f, 0.45f) * (0.35f + 0.65f * std::exp(-t / 0.4f));
    dsp::AddPanned(stereo, shard, dsp::Frames(t + 0.004f), rng.Range(-0.8f, 0.8f), g);
  }
  // Hiss of the scattering: bright noise fading over a few hundred ms.
  dsp::Biquad hp_l, hp_r;
  hp_l.SetHighpass(3800);
  hp_r.SetHighpass(3800);
  for (int i = 0; i < frames; ++i) {
    const float e = dsp::AttackDecay(i / kRate, 0.003f, 0.18f) * sh.hiss;
    stereo[2 * i] += hp_l.Process(rng.Bipolar()) * e;
    stereo[2 * i + 1] += hp_r.Process(rng.Bipolar()) * e;
  }
  dsp::AddReverb(stereo, dsp::Reverb(0.55f, 0.5f, 0.7f), 0.35f);
  dsp::FadeOut(stereo, 2, 0.35f);
  return {2, std::move(stereo)};
}

// -------------------------------------------------------- wood and hammer

std::vector<Mode> WoodModes(float f0, float tau, float gain = 1) {
  return {{f0, tau, gain},
          {f0 * 2.59f, tau * 0.52f, 0.55f * gain},
          {f0 * 4.1f, tau * 0.3f, 0.35f * gain},
          {f0 * 5.9f, tau * 0.18f, 0.25f * gain},
          {f0 * 7.8f, tau * 0.12f, 0.15f * gain}};
}

RawSound WoodKnock(int) {
  Rng rng(dsp::SeedOf("wood_knock"));
  Buffer out(dsp::Frames(0.26f));
  dsp::Strike(out, 0, WoodModes(420, 0.035f), dsp::Pulse(0.0008f));
  dsp::AddMono(out, Lowpassed(dsp::NoiseBurst(rng, 0.006f, 0.0002f, 0.0012f), 3000.0f), 0, 0.3f);
  return Mono(std::move(out));
}

// A blow on a nail: the hammer face rings the nail (its pitch rising as the
// free length shortens, variant 0..2), the board answers with a dull thud.
// Variant 3 is a blow on the bare board.
RawSound HammerBlow(int variant) {
  Rng rng(dsp::SeedOf("hammer_blow", variant));
  Buffer out(dsp::Frames(0.4f));
  if (variant < 3) {
    const float fn = 2300.0f + 350.0f * variant;
    const std::vector<Mode> nail = {{fn, 0.07f, 1.0f}, {fn * 2.76f, 0.035f, 0.6f}, {fn * 5.4f, 0.015f, 0.35f},
                                    {fn * 1.004f, 0.09f, 0.3f}};
    dsp::Strike(out, 0, nail, dsp::Pulse(0.00025f), 0.38f);
  }
  const float board = variant < 3 ? 1.0f : 1.2f;
  std::vector<Mode> wood = WoodModes(variant < 3 ? 165.0f : 140.0f, 0.026f, board);
  wood.push_back({95, 0.03f, 0.6f * board});
  dsp::Strike(out, 0, wood, dsp::Pulse(0.0018f));
  dsp::AddMono(out, Lowpassed(dsp::NoiseBurst(rng, 0.03f, 0.0003f, 0.006f), 1600.0f), 0, 0.5f);
  return Mono(std::move(out));
}

// ------------------------------------------------------------------- metal

RawSound MetalClink(int) {
  Rng rng(dsp::SeedOf("metal_clink"));
  Buffer out(dsp::Frames(1.5f));
  const float f = 1850;
  const float ratios[] = {1.0f, 2.32f, 4.25f, 6.63f, 9.38f};
  const float taus[] = {0.42f, 0.28f, 0.16f, 0.09f, 0.05f};
  const float gains[] = {1.0f, 0.6f, 0.45f, 0.3f, 0.2f};
  std::vector<Mode> modes;
  for (int k = 0; k < 5; ++k) {
    modes.push_back({f * ratios[k], taus[k], gains[k]});
    modes.push_back({f * ratios[k] + 1.7f + k, taus[k] * 0.9f, gains[k] * 0.35f});  // slow beating pair
  }
  dsp::Strike(out, 0, modes, dsp::Pulse(0.00012f));
  dsp::AddMono(out, Tick(rng, 0.002f, 0.0003f, 5000.0f), 0, 0.3f);
  dsp::FadeOut(out, 1, 0.3f);
  return Mono(std::move(out));
}

// ------------------------------------------------------------------ crunch

// Many small fractures in a short burst, over a dull crushed body.
RawSound Crunch(int) {
  Rng rng(dsp::SeedOf("crunch"));
  Buffer out(dsp::Frames(0.3f));
  for (int k = 0; k < 80; ++k) {
    const float t = 0.17f * std::pow(rng.Uniform(), 1.6f);
    Buffer grain = dsp::NoiseBurst(rng, 0.004f, 0.0001f, rng.Range(0.0003f, 0.0015f));
    dsp::Biquad bp;
    bp.SetBandpass(rng.Range(1200, 5200), 1.8f);
    for (float& v : grain) v = bp.Process(v);
    dsp::AddMono(out, grain, dsp::Frames(t), rng.Range(0.3f, 1.0f) * (1.0f - t * 3.5f) * 2.2f);
  }
  Buffer body = dsp::NoiseBurst(rng, 0.25f, 0.002f, 0.045f);
  dsp::AddMono(out, Lowpassed(std::move(body), 700.0f), 0, 1.2f);
  dsp::Strike(out, 0, {{120, 0.03f, 0.4f}, {260, 0.02f, 0.25f}}, dsp::Pulse(0.003f));
  return Mono(std::move(out));
}

// ------------------------------------------------------------------- knife

// The blade slicing through (bright rising hiss), then hitting the board.
RawSound KnifeChop(int) {
  Rng rng(dsp::SeedOf("knife_chop"));
  Buffer out(dsp::Frames(0.32f));
  const int slice = dsp::Frames(0.035f);
  dsp::Svf svf;
  for (int i = 0; i < slice; ++i) {
    const float x = static_cast<float>(i) / slice;
    svf.Set(4200.0f - 1600.0f * x, 1.3f);
    svf.Process(rng.Bipolar());
    out[i] += svf.band() * dsp::SmoothStep(x) * 0.6f;
  }
  std::vector<Mode> board = {{240, 0.03f, 1.0f}, {560, 0.018f, 0.6f}, {1250, 0.008f, 0.3f},
                             {3100, 0.04f, 0.12f}, {5200, 0.025f, 0.08f}};
  dsp::Strike(out, slice, board, dsp::Pulse(0.0006f));
  dsp::AddMono(out, Tick(rng, 0.008f, 0.0015f, 1200.0f), slice, 0.5f);
  return Mono(std::move(out));
}

// -------------------------------------------------------------------- bite

// Jaws snapping shut: a hollow clack, a second smaller one as the teeth
// settle, a chomp of noise and a low thump.
RawSound Bite(int) {
  Rng rng(dsp::SeedOf("bite"));
  Buffer out(dsp::Frames(0.3f));
  const std::vector<Mode> jaw = {{480, 0.016f, 1.0f}, {1150, 0.01f, 0.6f}, {2300, 0.006f, 0.4f}, {3600, 0.004f, 0.25f}};
  dsp::Strike(out, 0, jaw, dsp::Pulse(0.0008f));
  dsp::Strike(out, dsp::Frames(0.014f), jaw, dsp::Pulse(0.0006f), 0.45f);
  dsp::Strike(out, 0, {{150, 0.04f, 0.6f}}, dsp::Pulse(0.004f));
  dsp::AddMono(out, Lowpassed(dsp::NoiseBurst(rng, 0.12f, 0.001f, 0.02f), 3000.0f), 0, 0.45f);
  return Mono(std::move(out));
}

// ------------------------------------------------------------------ domino

RawSound DominoClack(int) {
  Rng rng(dsp::SeedOf("domino_clack"));
  Buffer out(dsp::Frames(0.12f));
  const std::vector<Mode> tile = {
      {2050, 0.009f, 1.0f}, {3350, 0.006f, 0.7f}, {4850, 0.004f, 0.5f}, {1050, 0.014f, 0.45f}, {6900, 0.0025f, 0.25f}};
  dsp::Strike(out, 0, tile, dsp::Pulse(0.00025f));
  dsp::AddMono(out, Tick(rng, 0.002f, 0.0004f, 2500.0f), 0, 0.25f);
  return Mono(std::move(out));
}

// -------------------------------------------------------------------- card

// Flick of the edge, a short flap of air as it turns, the slap as it lands.
RawSound CardFlip(int) {
  Rng rng(dsp::SeedOf("card_flip"));
  Buffer out(dsp::Frames(0.17f));
  dsp::Biquad flick;
  flick.SetBandpass(3000, 0.8f);
  Buffer edge = dsp::NoiseBurst(rng, 0.006f, 0.0002f, 0.0015f);
  for (float& v : edge) v = flick.Process(v);
  dsp::AddMono(out, edge, 0, 1.0f);
  dsp::Biquad air;
  air.SetLowpass(900);
  const int flap0 = dsp::Frames(0.006f), flap = dsp::Frames(0.065f);
  for (int i = 0; i < flap; ++i) out[flap0 + i] += air.Process(rng.Bipolar()) * dsp::HannBump(i / kRate, 0.065f) * 0.6f;
  const int slap = dsp::Frames(0.075f);
  dsp::Biquad slap_band;
  slap_band.SetBandpass(1800, 0.9f);
  Buffer hit = dsp::NoiseBurst(rng, 0.012f, 0.0002f, 0.0025f);
  for (float& v : hit) v = slap_band.Process(v);
  dsp::AddMono(out, hit, slap, 0.9f);
  dsp::Strike(out, slap, {{900, 0.006f, 0.25f}, {1900, 0.004f, 0.15f}}, dsp::Pulse(0.0005f));
  return Mono(std::move(out));
}

// ------------------------------------------------------------------ UI tap

// A soft rounded blip: two pure partials with a gentle attack, no click.
RawSound UiTap(int) {
  Buffer out(dsp::Frames(0.09f));
  dsp::SineOsc hi, lo;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i / kRate;
    out[i] = hi.Next(1320) * dsp::AttackDecay(t, 0.002f, 0.014f) + 0.5f * lo.Next(660) * dsp::AttackDecay(t, 0.003f, 0.02f);
  }
  return Mono(Lowpassed(std::move(out), 5000.0f));
}

}  // namespace

void AddImpactRecipes(std::vector<SoundRecipe>& out) {
  for (int v = 0; v < 4; ++v) out.push_back({"pop_" + std::to_string(v + 1), SoundKind::kOneShot, -3, SiliconePop, v});
  out.push_back({"plastic_click", SoundKind::kOneShot, -3, PlasticClick, 0});
  out.push_back({"plastic_snap", SoundKind::kOneShot, -3, PlasticSnap, 0});
  out.push_back({"switch_clack", SoundKind::kOneShot, -3, Switch, 0});
  out.push_back({"switch_toggle", SoundKind::kOneShot, -3, Switch, 1});
  out.push_back({"glass_crack", SoundKind::kOneShot, -3, GlassCrack, 0});
  out.push_back({"glass_shatter", SoundKind::kOneShot, -3, Shatter, 0});
  out.push_back({"plate_smash", SoundKind::kOneShot, -3, Shatter, 1});
  out.push_back({"wood_knock", SoundKind::kOneShot, -3, WoodKnock, 0});
  for (int v = 0; v < 3; ++v)
    out.push_back({"hammer_blow_" + std::to_string(v + 1), SoundKind::kOneShot, -3, HammerBlow, v});
  out.push_back({"hammer_board", SoundKind::kOneShot, -3, HammerBlow, 3});
  out.push_back({"metal_clink", SoundKind::kOneShot, -3, MetalClink, 0});
  out.push_back({"crunch", SoundKind::kOneShot, -3, Crunch, 0});
  out.push_back({"knife_chop", SoundKind::kOneShot, -3, KnifeChop, 0});
  out.push_back({"bite", SoundKind::kOneShot, -3, Bite, 0});
  out.push_back({"domino_clack", SoundKind::kOneShot, -3, DominoClack, 0});
  out.push_back({"card_flip", SoundKind::kOneShot, -3, CardFlip, 0});
  out.push_back({"ui_tap", SoundKind::kOneShot, -6, UiTap, 0});
}

}  // namespace engine::sounds
