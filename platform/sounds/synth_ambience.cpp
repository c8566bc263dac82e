// Ambient loops for the sound mixer: 24 s, stereo, seamless. Seamless by
// construction rather than by crossfade: beds are loop-periodic noise tables
// and whole-cycle LFOs run through filters primed on the loop's own tail
// (dsp::RunPeriodic), events (waves, drops, crackles, chirps, key presses)
// are written modulo the loop length, and the reverb is primed the same way
// (dsp::AddReverbPeriodic). The end therefore flows into the start exactly.
//
// Index: loop helpers · sea · rain · fire · river · birds · starry shimmer ·
// keyboard typing.
#include <cmath>

#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {
namespace {

using dsp::Buffer;
using dsp::kRate;
using dsp::kTwoPi;
using dsp::Mode;
using dsp::Rng;

// Each recipe below builds its Loop at this length, and LFO rates are given as whole cycles per
// loop, so 4 cycles means one swell every 6 s. A new length would retime those LFOs, while Scatter
// keeps its events per second. Star also needs the frame count to stay a multiple of 32.
constexpr float kLoopSeconds = 24.0f;

// ------------------------------------------------------------ loop helpers

struct Loop {
  int frames;
  Buffer l, r;
  explicit Loop(float seconds) : frames(dsp::Frames(seconds)), l(frames, 0.0f), r(frames, 0.0f) {}

  /// Adds a mono event at `start` (wrapping) with equal-power pan.
  void Add(const Buffer& event, int start, float pan, float gain) {
    // Pan -1..1 maps to an angle of 0..pi/2, so the squares of the two gains keep the same sum
    // wherever the event sits. The factor of root two makes the centre unity: cos(pi/4) * 1.414 =
    // 1 on both sides, while hard left gives 1.414 and 0.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * dsp::kPi * 0.25f;
    const float gl = std::cos(angle) * gain * 1.41421356f, gr = std::sin(angle) * gain * 1.41421356f;
    int at = start % frames;
    // The remainder of a negative start is negative in C++, so it is shifted into the loop before
    // it is used as an index.
    if (at < 0) at += frames;
    for (size_t k = 0; k < event.size(); ++k) {
      l[at] += event[k] * gl;
      r[at] += event[k] * gr;
      if (++at == frames) at = 0;
    }
  }

  /// Second-order high-pass of both channels, primed so the seam holds.
  void HighPass(float hz) {
    dsp::Biquad hp;
    hp.SetHighpass(hz);
    // Runs in place over whatever has been mixed so far. Recipes call it after their last event,
    // when beds and wrapped tails already form one periodic signal that the filter can be primed
    // on.
    dsp::FilterPeriodic(l, hp);
    dsp::FilterPeriodic(r, hp);
  }

  // The library's finishing pass sets loops to a target RMS, so gains inside a recipe matter as
  // the balance between its layers; scaling all of them alike would not make the clip louder.
  RawSound Done() const { return {2, dsp::Interleave(l, r)}; }
};

// Event start times spread over the loop: roughly `per_second`, jittered.
std::vector<int> Scatter(Rng& rng, int frames, float per_second) {
  std::vector<int> at;
  // Truncates, with a floor of one event: 1.2 per second over 24 s is 28.8, so 28 starts. They
  // come out unsorted and may coincide, which is harmless because events are summed. All starts
  // are drawn before the caller's loop body draws anything for its events.
  const int count = std::max(1, static_cast<int>(per_second * frames / kRate));
  for (int k = 0; k < count; ++k) at.push_back(rng.Int(0, frames));
  return at;
}

// A noise burst through a band-pass at `hz`. The filter starts cold, which is fine for an isolated
// event that is not periodic itself. The result keeps the burst's length, so any ringing past
// `seconds` is cut.
Buffer BandNoise(Rng& rng, float seconds, float tau, float hz, float q) {
  Buffer b = dsp::NoiseBurst(rng, seconds, 0.00008f, tau);
  dsp::Biquad bp;
  bp.SetBandpass(hz, q);
  for (float& v : b) v = bp.Process(v);
  return b;
}

// A bubble-like blip: a sine gliding up by `rise` per second, decaying with tau.
// The glide is applied every 16 samples by retuning a rotating phasor.
Buffer Blip(float f0, float tau, float rise, float attack = 0.0008f) {
  // Seven decay times take the envelope down to about 0.001. With tau 0.04 and attack 0.003 the
  // blip lasts 0.283 s, and at rise 2 a 200 Hz start has glided to about 313 Hz by the end.
  Buffer b(dsp::Frames(tau * 7 + attack));
  const float decay = std::exp(-1.0f / (tau * kRate));
  float re = 1, im = 0, c = 1, s = 0, env = 1;
  // At least one frame, since the attack ramp divides by it.
  const int rise_end = std::max(1, dsp::Frames(attack));
  for (size_t i = 0; i < b.size(); ++i) {
    if (i % 16 == 0) {
      // The frequency is taken at the middle of the 16-sample block, hence the 8. Retuning changes
      // just the rotation speed and leaves the phase where it is, so the glide has no clicks.
      const float w = kTwoPi * f0 * (1.0f + rise * (i + 8) / kRate) / kRate;
      c = std::cos(w);
      s = std::sin(w);
      // Repeated float rotations let the phasor's length drift; rescaling it to 1 keeps the
      // amplitude under the envelope's control.
      const float mag = 1.0f / std::sqrt(re * re + im * im);
      re *= mag;
      im *= mag;
    }
    // The output is the phasor's sine part, starting at zero. A linear ramp covers the attack
    // while `env` waits at 1, then the exponential decay takes over from full level without a
    // step.
    b[i] = im * (static_cast<int>(i) < rise_end ? static_cast<float>(i) / rise_end : env);
    if (static_cast<int>(i) >= rise_end) env *= decay;
    // Both new components need the old `re`, so it is replaced last.
    const float nre = re * c - im * s;
    im = re * s + im * c;
    re = nre;
  }
  dsp::FadeOut(b, 1, 0.002f);
  return b;
}

// --------------------------------------------------------------------- sea

// Waves rolling in every few seconds (a swell of low noise that opens up and
// breaks into a wash of foam) over a constant distant rumble.
RawSound Sea(int) {
  // The generator is local and seeded from a fixed string, so a render shares no state with other
  // recipes and can run beside them on another worker. Adding, removing or reordering a draw
  // changes every random choice after it in the recipe.
  Rng rng(dsp::SeedOf("ambient_sea"));
  Loop loop(kLoopSeconds);
  const int n = loop.frames;
  // One table per channel, each exactly a loop long: the separate noise gives the bed its stereo
  // width, and the equal length lets it repeat at the seam.
  const Buffer tl = dsp::NoiseTable(rng, n), tr = dsp::NoiseTable(rng, n);
  dsp::PinkNoise pl, pr;
  dsp::Biquad lpl, lpr;
  lpl.SetLowpass(320);
  lpr.SetLowpass(320);
  auto lfo1 = dsp::LoopOsc::Cycles(4, n), lfo2 = dsp::LoopOsc::Cycles(7, n, 2.0f);
  // The body first runs over the loop's tail with `write` false, to settle the filters, then over
  // the whole loop. Filters and oscillators must therefore step outside the `if`; filtering only
  // while writing would start them cold and leave a step at the seam.
  dsp::RunPeriodic(n, dsp::Frames(2.0f), [&](int i, bool write) {
    const float a = lpl.Process(pl.Process(tl[i])), b = lpr.Process(pr.Process(tr[i]));
    const float g = 0.3f + 0.08f * lfo1.Next() + 0.05f * lfo2.Next();
    if (write) {
      loop.l[i] += a * g;
      loop.r[i] += b * g;
    }
  });
  const int waves = 5;
  for (int w = 0; w < waves; ++w) {
    // Waves are nominally 4.8 s apart, and with the jitter 3.4 to 6.2 s, so each 7.5 s wave
    // overlaps the next. The first may start up to 0.7 s before the loop and the last runs past
    // its end; both depend on the wrapping mix below.
    const float start = w * kLoopSeconds / waves + rng.Range(-0.7f, 0.7f);
    const float rise = rng.Range(1.6f, 2.5f), wash = rng.Range(1.5f, 2.2f), dur = 7.5f;
    const float gain = rng.Range(0.65f, 1.0f), pan = rng.Range(-0.35f, 0.35f);
    // Timing, gain and pan are drawn once per wave, so both channels swell together, while each
    // channel draws its own noise and so sounds wide rather than central.
    for (int ch = 0; ch < 2; ++ch) {
      Buffer wave(dsp::Frames(dur));
      dsp::PinkNoise pink;
      dsp::Svf body;
      dsp::Biquad foam_hp;
      foam_hp.SetHighpass(2500);
      float swell = 0, foam = 0;
      for (size_t j = 0; j < wave.size(); ++j) {
        if (j % 16 == 0) {  // envelopes and the filter sweep at control rate
          const float t = (j + 8) / kRate;
          // The swell climbs to exactly 1 at `rise`, then decays over `wash`. Foam is zero until
          // that crest, opens within about 0.12 s and fades on its own, shorter 1.1 s decay.
          swell = t < rise ? std::pow(t / rise, 2.2f) : std::exp(-(t - rise) / wash);
          foam = t < rise ? 0.0f : (1.0f - std::exp(-(t - rise) / 0.12f)) * std::exp(-(t - rise) / 1.1f);
          // The exponential can still be near 0.18 when the last 1.2 s begin, so this fade brings
          // it to zero and avoids a cut at the buffer's end.
          swell *= 1.0f - dsp::SmoothStep((t - (dur - 1.2f)) / 1.2f);
          foam *= 1.0f - dsp::SmoothStep((t - (dur - 1.2f)) / 1.2f);
          // Squaring the swell keeps the wave dull until close to the crest: the cutoff is 220 Hz
          // at rest, 1045 Hz at half swell and 3520 Hz at the top. It follows the faded swell, so
          // it closes again at the end.
          body.Set(220.0f + 3300.0f * swell * swell, 0.6f);
        }
        // One white sample feeds both the pink body and the high-passed foam.
        const float white = rng.Bipolar();
        body.Process(pink.Process(white) * 2.0f);
        wave[j] = body.low() * swell + 0.5f * foam_hp.Process(white) * foam;
      }
      // A linear balance: pan 0.35 gives 0.65 on the left and 1.35 on the right.
      const float side = ch == 0 ? 1.0f - pan : 1.0f + pan;
      Buffer& dst = ch == 0 ? loop.l : loop.r;
      dsp::AddMono(dst, wave, dsp::Frames(start), gain * side, true);
    }
  }
  // Comes before the reverb, so the low rumble removed here does not feed the reverb's tail.
  loop.HighPass(60);
  dsp::AddReverbPeriodic(loop.l, loop.r, dsp::Reverb(0.6f, 0.6f, 1.0f), 0.25f);
  return loop.Done();
}

// -------------------------------------------------------------------- rain

// Steady rain: a soft hiss of distant drops, hundreds of small near drops a
// second, and now and then a brighter plink off a leaf or a gutter.
RawSound Rain(int) {
  Rng rng(dsp::SeedOf("ambient_rain"));
  Loop loop(kLoopSeconds);
  const int n = loop.frames;
  const Buffer tl = dsp::NoiseTable(rng, n), tr = dsp::NoiseTable(rng, n);
  dsp::PinkNoise pl, pr;
  // Filters carry state from sample to sample, so each channel and each band needs its own
  // instance.
  dsp::Biquad hpl, hpr, lpl, lpr, rl, rr;
  hpl.SetHighpass(500);
  hpr.SetHighpass(500);
  lpl.SetLowpass(6500);
  lpr.SetLowpass(6500);
  rl.SetLowpass(250);
  rr.SetLowpass(250);
  auto lfo = dsp::LoopOsc::Cycles(2, n);
  dsp::RunPeriodic(n, dsp::Frames(1.0f), [&](int i, bool write) {
    const float a = pl.Process(tl[i]), b = pr.Process(tr[i]);
    const float hiss_l = lpl.Process(hpl.Process(a)), hiss_r = lpr.Process(hpr.Process(b));
    const float rumble_l = rl.Process(a), rumble_r = rr.Process(b);
    const float swell = 1.0f + 0.1f * lfo.Next();
    if (write) {
      loop.l[i] += (0.45f * hiss_l + 0.12f * rumble_l) * swell;
      loop.r[i] += (0.45f * hiss_r + 0.12f * rumble_r) * swell;
    }
  });
  // Around 5760 drops over the loop. The cubed gain makes most of them faint: a draw of 0.5 gives
  // 0.1 and one of 0.9 gives 0.58, so a few near drops stand out of the patter.
  for (int at : Scatter(rng, n, 240.0f)) {
    Buffer drop = BandNoise(rng, 0.004f, rng.Range(0.0004f, 0.0018f), rng.Range(1500, 8000), 1.2f);
    loop.Add(drop, at, rng.Bipolar(), 0.8f * std::pow(rng.Uniform(), 3.0f));
  }
  for (int at : Scatter(rng, n, 4.0f)) {
    Buffer plink = Blip(rng.Range(1800, 4500), rng.Range(0.004f, 0.012f), rng.Range(2, 8));
    loop.Add(plink, at, rng.Range(-0.8f, 0.8f), rng.Range(0.04f, 0.12f));
  }
  dsp::AddReverbPeriodic(loop.l, loop.r, dsp::Reverb(0.6f, 0.5f, 0.9f), 0.15f);
  return loop.Done();
}

// -------------------------------------------------------------------- fire

// A wood fire: the low flickering roar of the flames, a faint hiss, sharp
// crackles alone and in little bursts, and the occasional woody pop.
RawSound Fire(int) {
  Rng rng(dsp::SeedOf("ambient_fire"));
  Loop loop(kLoopSeconds);
  const int n = loop.frames;
  const Buffer tl = dsp::NoiseTable(rng, n), tr = dsp::NoiseTable(rng, n);
  dsp::PinkNoise pl, pr;
  dsp::Biquad lpl, lpr, hhl, hhr;
  lpl.SetLowpass(380);
  lpr.SetLowpass(380);
  hhl.SetHighpass(2500);
  hhr.SetHighpass(2500);
  // The three flicker rates, 19, 41 and 97 cycles, have no common factor, so their combined
  // pattern does not repeat inside the loop.
  auto f1 = dsp::LoopOsc::Cycles(19, n), f2 = dsp::LoopOsc::Cycles(41, n, 1.0f);
  auto f3 = dsp::LoopOsc::Cycles(97, n, 2.0f), f4 = dsp::LoopOsc::Cycles(13, n, 0.5f);
  dsp::RunPeriodic(n, dsp::Frames(1.0f), [&](int i, bool write) {
    // The swings add up to 0.3 around 0.7, so the flames' gain stays between 0.12 and 0.3 and
    // never reaches silence or turns negative.
    const float flicker = 0.3f * (0.7f + 0.15f * f1.Next() + 0.1f * f2.Next() + 0.05f * f3.Next());
    const float hiss = 0.05f * (0.6f + 0.4f * f4.Next());
    const float a = lpl.Process(pl.Process(tl[i])) * flicker + hhl.Process(tl[i]) * hiss;
    const float b = lpr.Process(pr.Process(tr[i])) * flicker + hhr.Process(tr[i]) * hiss;
    if (write) {
      loop.l[i] += a;
      loop.r[i] += b;
    }
  });
  // Takes the start as a plain frame index, which may lie past the loop's end when a burst begins
  // near it; Loop::Add wraps it.
  auto crackle = [&](int at, float gain) {
    Buffer tick = BandNoise(rng, 0.003f, rng.Range(0.0001f, 0.0006f), rng.Range(2500, 7000), 0.7f);
    dsp::Strike(tick, 0, {{rng.Range(1200, 3500), 0.002f, 0.5f}}, dsp::Pulse(0.0001f));
    loop.Add(tick, at, rng.Range(-0.7f, 0.7f), gain);
  };
  for (int at : Scatter(rng, n, 9.0f)) crackle(at, 0.2f + 1.1f * std::pow(rng.Uniform(), 3.0f));
  for (int at : Scatter(rng, n, 1.2f)) {
    // A burst is several crackles thrown at random into the same 60 ms, each with fresh noise,
    // pitch and pan.
    const int count = rng.Int(3, 9);
    for (int k = 0; k < count; ++k) crackle(at + dsp::Frames(rng.Range(0, 0.06f)), rng.Range(0.15f, 0.7f));
  }
  for (int at : Scatter(rng, n, 0.25f)) {
    // The 80 ms buffer gives the slower mode, with its 12 ms decay, more than six decay times to
    // die away.
    Buffer pop(dsp::Frames(0.08f));
    const float f = rng.Range(250, 500);
    dsp::Strike(pop, 0, {{f, 0.012f, 1.0f}, {f * 2.3f, 0.006f, 0.5f}}, dsp::Pulse(0.0006f));
    dsp::AddMono(pop, BandNoise(rng, 0.01f, 0.002f, 1500, 0.6f), 0, 0.5f);
    loop.Add(pop, at, rng.Range(-0.5f, 0.5f), rng.Range(0.5f, 0.9f));
  }
  dsp::AddReverbPeriodic(loop.l, loop.r, dsp::Reverb(0.5f, 0.5f, 0.7f), 0.2f);
  return loop.Done();
}

// ------------------------------------------------------------------- river

// Running water: a broad band of flow noise and a dense stream of small
// bubbles of every size, with a few deeper gurgles.
RawSound River(int) {
  Rng rng(dsp::SeedOf("ambient_river"));
  Loop loop(kLoopSeconds);
  const int n = loop.frames;
  const Buffer tl = dsp::NoiseTable(rng, n), tr = dsp::NoiseTable(rng, n);
  dsp::Svf al, ar, bl, br;
  al.Set(900, 0.5f);
  ar.Set(900, 0.5f);
  bl.Set(2200, 0.9f);
  br.Set(2200, 0.9f);
  auto lfo1 = dsp::LoopOsc::Cycles(5, n), lfo2 = dsp::LoopOsc::Cycles(8, n, 1.5f);
  dsp::RunPeriodic(n, dsp::Frames(1.0f), [&](int i, bool write) {
    // Each filter is stepped once per sample here, and its band output is read further down, so
    // these calls must also run during the priming pass.
    al.Process(tl[i]);
    ar.Process(tr[i]);
    bl.Process(tl[i]);
    br.Process(tr[i]);
    const float m1 = 0.8f + 0.2f * lfo1.Next(), m2 = 0.8f + 0.2f * lfo2.Next();
    if (write) {
      // The two modulators are swapped between the channels: when `m1` is high and `m2` low, the
      // lower band leans left and the upper one right, so the water drifts across the stereo
      // field.
      loop.l[i] += 0.22f * al.band() * m1 + 0.1f * bl.band() * m2;
      loop.r[i] += 0.22f * ar.band() * m2 + 0.1f * br.band() * m1;
    }
  });
  const float lo = std::log(300.0f), hi = std::log(2500.0f);
  for (int at : Scatter(rng, n, 90.0f)) {
    // Drawing the logarithm spreads bubbles evenly per octave. Half of them fall below about 866
    // Hz, where a plain range would put the middle at 1400 Hz.
    const float f0 = std::exp(rng.Range(lo, hi));
    // Bigger, lower bubbles ring longer: 25 ms at 400 Hz and about 7 ms at 2500 Hz. At 300 Hz the
    // formula gives 30.6 ms, which the upper clamp trims to 30.
    const float tau = std::clamp(0.025f * std::pow(400.0f / f0, 0.7f), 0.004f, 0.03f);
    loop.Add(Blip(f0, tau, rng.Range(1, 5)), at, rng.Bipolar(), 0.15f * std::pow(rng.Uniform(), 2.0f));
  }
  // The gurgles get a slower 3 ms attack than the bubbles, so these low blips swell in rather than
  // tick.
  for (int at : Scatter(rng, n, 4.0f))
    loop.Add(Blip(rng.Range(150, 350), 0.04f, 2.0f, 0.003f), at, rng.Range(-0.6f, 0.6f), rng.Range(0.08f, 0.2f));
  dsp::AddReverbPeriodic(loop.l, loop.r, dsp::Reverb(0.6f, 0.5f, 1.0f), 0.2f);
  return loop.Done();
}

// ------------------------------------------------------------------- birds

// Songs: a falling trill, a two-note whistle, a warble and a high tweet.
Buffer Trill(Rng& rng) {
  const int notes = rng.Int(3, 8);
  // Each note glides over this same span, for instance 4000 down to 2600 Hz; the notes do not step
  // down from one to the next.
  const float hi = rng.Range(3500, 5000), lo = hi * 0.65f;
  Buffer out;
  for (int k = 0; k < notes; ++k) {
    const float dur = rng.Range(0.035f, 0.06f);
    const int len = dsp::Frames(dur);
    float phase = 0;
    for (int i = 0; i < len; ++i) {
      const float x = static_cast<float>(i) / len;
      out.push_back((std::sin(phase) + 0.2f * std::sin(2 * phase)) * dsp::HannBump(x, 1.0f));
      // The phase is accumulated from the current frequency. Computing sin(2 pi f t) with a moving
      // f would bend the pitch away from the intended glide. Restarting at zero for each note is
      // inaudible because the bump is silent at its edges.
      phase += kTwoPi * (hi + (lo - hi) * x) / kRate;
    }
    out.resize(out.size() + dsp::Frames(rng.Range(0.03f, 0.05f)), 0.0f);
  }
  return out;
}

// Two notes, the second at 0.8 to 0.9 of the first's frequency, roughly two to four semitones
// lower. Each is followed by 80 ms of silence.
Buffer Whistle(Rng& rng) {
  const float f1 = rng.Range(2200, 3000), f2 = f1 * rng.Range(0.8f, 0.9f);
  Buffer out;
  for (float f : {f1, f2}) {
    const float dur = rng.Range(0.2f, 0.32f);
    const int len = dsp::Frames(dur);
    float phase = 0;
    for (int i = 0; i < len; ++i) {
      const float t = i / kRate;
      // Rises over 20 ms, holds, and falls over the final 40 ms.
      const float env = dsp::SmoothStep(t / 0.02f) * (1.0f - dsp::SmoothStep((t - dur + 0.04f) / 0.04f));
      out.push_back(std::sin(phase) * env);
      // Within a note the pitch drifts up by 3 % and carries a 6 Hz vibrato of 1.5 %: at 2500 Hz,
      // a drift of 75 Hz with a wobble of about 38 Hz either way.
      phase += kTwoPi * f * (1.0f + 0.03f * t / dur + 0.015f * std::sin(kTwoPi * 6.0f * t)) / kRate;
    }
    out.resize(out.size() + dsp::Frames(0.08f), 0.0f);
  }
  return out;
}

// The pitch swings by `depth` around `fc` 25 to 40 times a second, fast enough to add sidebands as
// well as a wobble. The low-pass at the end softens those that lie above the song's own range,
// which tops out at 4400 Hz.
Buffer Warble(Rng& rng) {
  const float dur = rng.Range(0.5f, 0.9f), fc = rng.Range(3000, 3800), depth = rng.Range(300, 600);
  const float rate = rng.Range(25, 40);
  const int len = dsp::Frames(dur);
  Buffer out(len);
  float phase = 0;
  for (int i = 0; i < len; ++i) {
    const float t = i / kRate;
    out[i] = std::sin(phase) * dsp::HannBump(t, dur);
    phase += kTwoPi * (fc + depth * std::sin(kTwoPi * rate * t)) / kRate;
  }
  dsp::Biquad lp;
  lp.SetLowpass(5000);
  for (float& v : out) v = lp.Process(v);
  return out;
}

// Two identical 50 ms chirps, 70 ms apart, each gliding up by a quarter: from 6000 to 7500 Hz at
// the highest.
Buffer Tweet(Rng& rng) {
  Buffer out;
  const float f0 = rng.Range(5200, 6000);
  for (int k = 0; k < 2; ++k) {
    const int len = dsp::Frames(0.05f);
    float phase = 0;
    for (int i = 0; i < len; ++i) {
      const float x = static_cast<float>(i) / len;
      out.push_back(std::sin(phase) * dsp::HannBump(x, 1.0f));
      phase += kTwoPi * f0 * (1.0f + 0.25f * x) / kRate;
    }
    out.resize(out.size() + dsp::Frames(0.07f), 0.0f);
  }
  return out;
}

RawSound Birds(int) {
  Rng rng(dsp::SeedOf("ambient_birds"));
  Loop loop(kLoopSeconds);
  const int n = loop.frames;
  const Buffer tl = dsp::NoiseTable(rng, n), tr = dsp::NoiseTable(rng, n);
  dsp::PinkNoise pl, pr;
  dsp::Biquad lpl, lpr, hl, hr;
  lpl.SetLowpass(800);
  lpr.SetLowpass(800);
  hl.SetHighpass(3000);
  hr.SetHighpass(3000);
  auto gust = dsp::LoopOsc::Cycles(5, n);
  dsp::RunPeriodic(n, dsp::Frames(1.0f), [&](int i, bool write) {
    const float leaves = 0.025f * (0.5f + 0.5f * gust.Next());
    const float a = lpl.Process(pl.Process(tl[i])) * 0.06f + hl.Process(tl[i]) * leaves;
    const float b = lpr.Process(pr.Process(tr[i])) * 0.06f + hr.Process(tr[i]) * leaves;
    if (write) {
      loop.l[i] += a;
      loop.r[i] += b;
    }
  });
  struct Bird {
    // The songs share one signature, so a single loop can schedule all the birds from the table.
    Buffer (*song)(Rng&);
    float pan, gain, interval;
  };
  const Bird birds[] = {{Trill, -0.5f, 0.5f, 3.2f}, {Whistle, 0.45f, 0.42f, 4.6f},
                        {Warble, 0.1f, 0.22f, 6.0f}, {Tweet, 0.75f, 0.25f, 2.7f}};
  for (const Bird& b : birds) {
    // The interval runs from one song's start to the next and is varied by 30 % either way. It
    // must stay positive or the loop would not end. A song begun just before the end wraps into
    // the start.
    for (float t = rng.Range(0, b.interval); t < kLoopSeconds; t += b.interval * rng.Range(0.7f, 1.3f)) {
      loop.Add(b.song(rng), dsp::Frames(t), b.pan + rng.Range(-0.1f, 0.1f), b.gain * rng.Range(0.7f, 1.0f));
    }
  }
  loop.HighPass(120);
  dsp::AddReverbPeriodic(loop.l, loop.r, dsp::Reverb(0.75f, 0.45f, 1.1f), 0.35f);
  return loop.Done();
}

// ---------------------------------------------------------- starry shimmer

// A soft open pad (Cmaj9) whose notes breathe on slow whole-loop LFOs and
// beat gently between the channels, high bell-like twinkles in a pentatonic
// scale, a wisp of air, all in a long reverb.
RawSound Star(int) {
  Rng rng(dsp::SeedOf("ambient_star"));
  Loop loop(kLoopSeconds);
  const int n = loop.frames;
  // `notes`, `cycles` and `weight` are read by the same index, and the fives below depend on their
  // length.
  const float notes[] = {130.81f, 196.0f, 293.66f, 329.63f, 493.88f};
  const int cycles[] = {1, 2, 3, 2, 1};
  const float weight[] = {0.45f, 0.75f, 1.0f, 1.0f, 0.9f};
  std::vector<dsp::LoopOsc> osc_l, osc_r, up;
  for (float f : notes) {
    // Left and right sit 0.125 Hz apart, which makes three whole beats in 24 s, so the beating
    // closes at the seam as well. The octave in `up` is shared by both channels and stays central.
    osc_l.emplace_back(f - 0.0625f, n, rng.Range(0, kTwoPi));
    osc_r.emplace_back(f + 0.0625f, n, rng.Range(0, kTwoPi));
    up.emplace_back(2 * f, n, rng.Range(0, kTwoPi));
  }
  float phases[5];
  for (float& p : phases) p = rng.Range(0, kTwoPi);
  // Slow gains at control rate (every 32 frames; the loop is a multiple of 32).
  float gain[5] = {}, shine[5] = {}, wisp_gain = 0;
  const Buffer air = dsp::NoiseTable(rng, n);
  dsp::Biquad air_hp;
  air_hp.SetHighpass(5000);
  dsp::RunPeriodic(n, dsp::Frames(0.5f), [&](int i, bool write) {
    // Keyed to the loop position rather than a running counter, so the priming pass works with the
    // gains that belong to the tail.
    if (i % 32 == 0) {
      for (int k = 0; k < 5; ++k) {
        // The breathing factor spans 0.1 to 1, so no note of the chord drops out completely, while
        // the octave shine below does fade to nothing.
        gain[k] = 0.16f * weight[k] * (0.55f + 0.45f * dsp::LoopSine(i, n, cycles[k], phases[k]));
        // `cycles` reads the same in both directions, so this gives each note's octave one cycle
        // more than the note itself (2, 3, 4, 3, 2), and the two drift in and out of step.
        shine[k] = 0.04f * (0.5f + 0.5f * dsp::LoopSine(i, n, cycles[4 - k] + 1, phases[k]));
      }
      wisp_gain = 0.012f * (0.5f + 0.5f * dsp::LoopSine(i, n, 6));
    }
    float l = 0, r = 0;
    for (int k = 0; k < 5; ++k) {
      const float o = up[k].Next() * shine[k];
      l += gain[k] * osc_l[k].Next() + o;
      r += gain[k] * osc_r[k].Next() + o;
    }
    const float wisp = air_hp.Process(air[i]) * wisp_gain;
    if (write) {
      loop.l[i] += l + wisp;
      loop.r[i] += r + wisp;
    }
  });
  const float twinkle[] = {1046.5f, 1174.66f, 1318.51f, 1567.98f, 1760.0f, 2093.0f, 2349.32f, 2637.02f};
  for (int at : Scatter(rng, n, 1.3f)) {
    // The index needs Int to exclude its upper bound, as the table has 8 entries.
    const float f = twinkle[rng.Int(0, 8)], tau = rng.Range(0.35f, 0.8f);
    Buffer ping(dsp::Frames(tau * 6));
    // The upper partial lies at a ratio that is not whole and dies three times faster, which gives
    // a bell-like strike over a purer ring.
    dsp::AddModes(ping, 0, {{f, tau, 1.0f}, {f * 2.76f, tau / 3, 0.15f}});
    // A 4 ms ramp takes the hard edge off the onset.
    for (size_t i = 0; i < ping.size(); ++i) ping[i] *= std::min(1.0f, i / (0.004f * kRate));
    dsp::FadeOut(ping, 1, 0.05f);
    loop.Add(ping, at, rng.Range(-0.8f, 0.8f), rng.Range(0.08f, 0.2f));
  }
  dsp::AddReverbPeriodic(loop.l, loop.r, dsp::Reverb(0.9f, 0.35f, 1.4f), 0.7f, 8.0f);
  return loop.Done();
}

// --------------------------------------------------------- keyboard typing

// One key: the click as it trips, the key bottoming out a few ms later, and
// a quieter click and knock on release. Space bars are deeper and rattle.
Buffer KeyPress(Rng& rng, bool space) {
  // The latest release comes 144 ms in, leaving 56 ms for it to ring; longer delays below would
  // need a longer buffer.
  Buffer out(dsp::Frames(0.2f));
  const float click_hz = rng.Range(2600, 3600);
  // Used for both press and release, so the two clicks belong to the same key.
  const std::vector<Mode> click = {{click_hz, 0.0025f, 1.0f}, {click_hz * rng.Range(1.6f, 1.9f), 0.0015f, 0.5f}};
  const float body_hz = space ? 260.0f : rng.Range(380, 520);
  const float body_tau = space ? 0.02f : 0.014f;
  const std::vector<Mode> body = {
      {body_hz, body_tau, 1.0f}, {body_hz * 2.3f, body_tau * 0.65f, 0.6f}, {body_hz * 4.6f, body_tau * 0.35f, 0.4f}};
  dsp::Strike(out, 0, click, dsp::Pulse(0.00015f), 0.3f);
  const int bottom = dsp::Frames(rng.Range(0.008f, 0.014f));
  dsp::Strike(out, bottom, body, dsp::Pulse(0.0008f));
  dsp::AddMono(out, BandNoise(rng, 0.004f, 0.001f, 2000, 0.5f), bottom, 0.3f);
  // A second, half-strength knock 6 ms after the first makes the space bar's rattle.
  if (space) dsp::Strike(out, bottom + dsp::Frames(0.006f), body, dsp::Pulse(0.0008f), 0.5f);
  const int release = bottom + dsp::Frames(rng.Range(0.07f, 0.13f));
  dsp::Strike(out, release, click, dsp::Pulse(0.0001f), 0.12f);
  dsp::Strike(out, release, body, dsp::Pulse(0.001f), 0.3f);
  return out;
}

RawSound Keyboard(int) {
  Rng rng(dsp::SeedOf("ambient_keyboard"));
  Loop loop(kLoopSeconds);
  const int n = loop.frames;
  const Buffer tl = dsp::NoiseTable(rng, n), tr = dsp::NoiseTable(rng, n);
  dsp::PinkNoise pl, pr;
  dsp::Biquad lpl, lpr;
  lpl.SetLowpass(300);
  lpr.SetLowpass(300);
  dsp::RunPeriodic(n, dsp::Frames(1.0f), [&](int i, bool write) {
    const float a = lpl.Process(pl.Process(tl[i])) * 0.02f, b = lpr.Process(pr.Process(tr[i])) * 0.02f;
    if (write) {
      loop.l[i] += a;
      loop.r[i] += b;
    }
  });
  float t = 0.3f;
  // Types words: a run of keys, a space bar, then a gap, with a longer pause after about 15 % of
  // them. Keys start 85 to 170 ms apart, less than their 200 ms buffers, so neighbouring presses
  // overlap and are summed.
  while (t < kLoopSeconds - 0.3f) {
    const int keys = rng.Int(2, 9);
    for (int k = 0; k < keys && t < kLoopSeconds - 0.3f; ++k) {
      loop.Add(KeyPress(rng, false), dsp::Frames(t), rng.Range(-0.35f, 0.35f), rng.Range(0.6f, 1.0f));
      t += rng.Range(0.085f, 0.17f);
    }
    // Runs even if the word was cut short by the limit. The space can then start as late as about
    // 23.87 s, and its end wraps into the loop's start.
    loop.Add(KeyPress(rng, true), dsp::Frames(t), 0.0f, 0.8f);
    t += rng.Range(0.12f, 0.35f);
    if (rng.Uniform() < 0.15f) t += rng.Range(0.8f, 2.0f);
  }
  loop.HighPass(70);
  dsp::AddReverbPeriodic(loop.l, loop.r, dsp::Reverb(0.45f, 0.6f, 0.6f), 0.18f);
  return loop.Done();
}

}  // namespace

// Fields are name, kind, level in dB, render function and variant. For these loops the level is an
// RMS target, lower for several of the sparser scenes. The render functions ignore the variant, so
// each has a single take. The name is the lookup key; the noise seed is a separate string inside
// each function.
void AddAmbienceRecipes(std::vector<SoundRecipe>& out) {
  out.push_back({"ambient_sea", SoundKind::kAmbient, -12, Sea, 0});
  out.push_back({"ambient_rain", SoundKind::kAmbient, -12, Rain, 0});
  out.push_back({"ambient_fire", SoundKind::kAmbient, -13, Fire, 0});
  out.push_back({"ambient_river", SoundKind::kAmbient, -12, River, 0});
  out.push_back({"ambient_birds", SoundKind::kAmbient, -13.5f, Birds, 0});
  out.push_back({"ambient_star", SoundKind::kAmbient, -13, Star, 0});
  out.push_back({"ambient_keyboard", SoundKind::kAmbient, -13.5f, Keyboard, 0});
}

}  // namespace engine::sounds
