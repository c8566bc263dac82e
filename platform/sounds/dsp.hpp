// Small DSP kit for the sounds synthesised in code: seeded noise, oscillators,
// envelopes, one-pole / biquad / state-variable filters, a two-pole modal
// resonator bank, a delay-line reverb and whole-buffer finishing steps
// (fades, DC removal, levels, soft limiting). Everything runs at
// kAudioSampleRate on plain float vectors; nothing here allocates per sample.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace engine::sounds::dsp {

inline constexpr float kRate = static_cast<float>(kAudioSampleRate);
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 6.28318530717959f;

/// Sample buffers; long ones are mapped from the system (see PageAllocator).
using Buffer = std::vector<float, PageAllocator<float>>;

/// Number of frames in `seconds` at kRate (rounded, at least 0).
int Frames(float seconds);
/// Linear gain of a level in decibels.
float DbToGain(float db);
/// Level in decibels of a linear gain (-200 for 0).
float GainToDb(float gain);

// ---------------------------------------------------------------- randomness

/// Deterministic generator (splitmix64); the same seed gives the same sound.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  /// Next raw 64-bit value.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// Uniform in [0, 1).
  float Uniform() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
  /// Uniform in [-1, 1).
  float Bipolar() { return Uniform() * 2.0f - 1.0f; }
  /// Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  /// Integer in [lo, hi) (hi excluded).
  int Int(int lo, int hi);
  /// Roughly normal, mean 0, deviation 1 (sum of four uniforms).
  float Gauss();

 private:
  uint64_t state_;
};

/// Stable seed from a name and a variant number (FNV-1a).
uint64_t SeedOf(const char* name, uint64_t variant = 0);

/// Pink (-3 dB/octave) noise from white input, Paul Kellet's filter.
class PinkNoise {
 public:
  /// Next sample for white input `white` in [-1, 1]; output roughly in [-1, 1].
  float Process(float white) {
    b0_ = 0.99886f * b0_ + white * 0.0555179f;
    b1_ = 0.99332f * b1_ + white * 0.0750759f;
    b2_ = 0.96900f * b2_ + white * 0.1538520f;
    b3_ = 0.86650f * b3_ + white * 0.3104856f;
    b4_ = 0.55000f * b4_ + white * 0.5329522f;
    b5_ = -0.7616f * b5_ - white * 0.0168980f;
    const float pink = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + white * 0.5362f;
    b6_ = white * 0.115926f;
    return pink * 0.2f;
  }

 private:
  float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};

// ------------------------------------------------------------------- filters

/// One-pole smoother: Low() is a 6 dB/octave low-pass, High() the matching high-pass.
class OnePole {
 public:
  OnePole() = default;
  explicit OnePole(float cutoff_hz) { SetCutoff(cutoff_hz); }
  /// Sets the corner frequency in Hz.
  void SetCutoff(float cutoff_hz);
  /// Low-pass step.
  float Low(float x) { z_ += a_ * (x - z_); return z_; }
  /// High-pass step (input minus its low-passed self).
  float High(float x) { return x - Low(x); }
  void Reset(float value = 0) { z_ = value; }

 private:
  float a_ = 1, z_ = 0;
};

/// Direct-form-I biquad with the usual cookbook designs.
class Biquad {
 public:
  /// Low-pass at `hz` with quality `q` (0.707 is Butterworth).
  void SetLowpass(float hz, float q = 0.7071f);
  /// High-pass at `hz`.
  void SetHighpass(float hz, float q = 0.7071f);
  /// Band-pass with 0 dB peak at `hz`.
  void SetBandpass(float hz, float q);
  /// Peaking bell of `gain_db` at `hz`.
  void SetPeak(float hz, float q, float gain_db);
  /// One filtered sample.
  float Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }
  void Reset() { x1_ = x2_ = y1_ = y2_ = 0; }

 private:
  void Set(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Trapezoidal state-variable filter; safe to retune every sample.
class Svf {
 public:
  /// Sets cutoff (Hz, clamped below Nyquist) and resonance q (> 0.1).
  void Set(float hz, float q);
  /// Advances one sample; read low(), band(), high() afterwards.
  void Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    low_ = v2;
    band_ = v1;
    high_ = x - k_ * v1 - v2;
  }
  float low() const { return low_; }
  float band() const { return band_; }
  float high() const { return high_; }
  void Reset() { ic1_ = ic2_ = low_ = band_ = high_ = 0; }

 private:
  float g_ = 0, k_ = 1, a1_ = 1, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0, low_ = 0, band_ = 0, high_ = 0;
};

// ------------------------------------------------------- modal resonators

/// One resonant mode: frequency (Hz), exponential decay time constant (s), gain.
struct Mode {
  float freq = 440;
  float tau = 0.1f;
  float gain = 1;
};

/// Bank of two-pole resonators driven by an excitation signal. A unit impulse
/// makes each mode ring as gain * e^(-t/tau) * sin(2 pi f t). Modes at or
/// above 0.45 * kRate are dropped.
class ModalBank {
 public:
  ModalBank() = default;
  explicit ModalBank(const std::vector<Mode>& modes);
  /// Adds one mode.
  void Add(const Mode& mode);
  /// One output sample for excitation `x`.
  float Process(float x);
  void Reset();
  int size() const { return static_cast<int>(res_.size()); }

 private:
  struct Res {
    float c1, c2, gain, y1, y2;
  };
  std::vector<Res> res_;
};

/// Adds freely ringing damped sines (phase 0 at `start`) into `out`, mono.
void AddModes(Buffer& out, int start, const std::vector<Mode>& modes, float gain = 1);

/// Unit-area half-sine pulse `width_s` long: a contact force whose width sets
/// how far up the modes it reaches (short = hard mallet, long = soft).
Buffer Pulse(float width_s);

/// Drives a fresh bank of `modes` with `excitation` placed at frame `start`
/// and adds its ringing, times `gain`, into mono `out` up to its end.
void Strike(Buffer& out, int start, const std::vector<Mode>& modes, const Buffer& excitation, float gain = 1);

/// White-noise burst `seconds` long shaped by a linear attack and exponential decay.
Buffer NoiseBurst(Rng& rng, float seconds, float attack, float tau);
/// NoiseBurst band-limited between `lo_hz` and `hi_hz` (second-order high- and low-pass):
/// the scrape, tick or rustle of two surfaces.
Buffer BandNoiseBurst(Rng& rng, float seconds, float attack, float tau, float lo_hz, float hi_hz);

// ------------------------------------------------------------- oscillators

/// Phase-accumulating sine; the frequency may change every sample.
class SineOsc {
 public:
  explicit SineOsc(float phase = 0) : phase_(phase) {}
  /// Next sample at `hz`.
  float Next(float hz);
  float phase() const { return phase_; }

 private:
  float phase_;
};

// --------------------------------------------------------------- envelopes

/// e^(-t/tau) for t >= 0, 0 before.
float ExpDecay(float t, float tau);
/// Linear rise over `attack` seconds then exponential decay with `tau`.
float AttackDecay(float t, float attack, float tau);
/// Smooth 0..1 step for x in [0, 1] (clamped).
float SmoothStep(float x);
/// Raised-cosine bump of `width` seconds starting at 0 (0 outside).
float HannBump(float t, float width);
/// Half-sine force pulse of `width` seconds: a mallet or finger contact.
float HalfSinePulse(float t, float width);

// ------------------------------------------------------------ periodic loops

/// Calls step(i, write) for i over the last `warmup` frames of a loop of
/// `frames` (write false), then over 0..frames-1 (write true). Stateful filters
/// fed by loop-periodic sources thereby enter the loop already in the state
/// the loop's end leaves them in, so the output joins end to start.
template <class Step>
void RunPeriodic(int frames, int warmup, Step&& step) {
  for (int n = -std::min(warmup, frames); n < frames; ++n) step(n < 0 ? n + frames : n, n >= 0);
}

/// `frames` of uniform white noise in [-1, 1), read modulo its length as a loop source.
Buffer NoiseTable(Rng& rng, int frames);

/// Double-precision oscillator whose frequency is rounded to a whole number
/// of cycles per loop of `loop_frames`, so it is exactly periodic over the loop.
class LoopOsc {
 public:
  LoopOsc(float hz, int loop_frames, float phase = 0);
  /// An oscillator making exactly `cycles` cycles per loop (a slow LFO).
  static LoopOsc Cycles(int cycles, int loop_frames, float phase = 0);
  /// Next sample (sine).
  float Next() {
    const float v = static_cast<float>(im_);
    const double nre = re_ * c_ - im_ * s_;
    im_ = re_ * s_ + im_ * c_;
    re_ = nre;
    if (++count_ == 4096) Renormalize();
    return v;
  }
  /// Frequency after rounding.
  double hz() const { return hz_; }

 private:
  void Renormalize();
  double hz_, re_, im_, c_, s_;
  int count_ = 0;
};

/// sin(2 pi cycles i / frames + phase): a slow LFO exactly periodic over a
/// loop, for random access; sequential loops are cheaper with LoopOsc::Cycles.
float LoopSine(int i, int frames, int cycles, float phase = 0);

/// Runs `filter` (anything with float Process(float)) over a mono loop in
/// place, primed on the loop's last `warmup_s` seconds so the seam stays joined.
template <class Filter>
void FilterPeriodic(Buffer& loop, Filter filter, float warmup_s = 1.0f) {
  const int n = static_cast<int>(loop.size());
  const int warm = std::min(n, static_cast<int>(warmup_s * kRate));
  for (int j = n - warm; j < n; ++j) filter.Process(loop[j]);
  for (int j = 0; j < n; ++j) loop[j] = filter.Process(loop[j]);
}

// ----------------------------------------------------------------- reverb

/// Stereo Schroeder/Freeverb-style reverb: eight damped combs and four
/// all-passes per channel, the right channel's delays spread for width.
class Reverb {
 public:
  /// room 0..1 (feedback, longer tail), damp 0..1 (duller tail), size scales the delays.
  explicit Reverb(float room = 0.7f, float damp = 0.4f, float size = 1.0f);
  /// Processes one stereo frame; returns the wet signal only.
  void Process(float in_l, float in_r, float* out_l, float* out_r);

 private:
  struct Line {
    std::vector<float> data;
    int pos = 0;
    float filter = 0;
  };
  float feedback_, damp_;
  Line comb_l_[8], comb_r_[8], ap_l_[4], ap_r_[4];
};

// ------------------------------------------------------- buffer finishing

/// Linear fade from silence over the first `seconds` of each channel.
void FadeIn(Buffer& samples, int channels, float seconds);
/// Cosine fade to silence over the last `seconds`; the last frame becomes exactly 0.
void FadeOut(Buffer& samples, int channels, float seconds);
/// Removes DC and sub-audio rumble with a second-order high-pass at `hz`.
void HighPassDc(Buffer& samples, int channels, float hz = 20.0f);
/// Subtracts each channel's mean (keeps a loop periodic).
void RemoveMean(Buffer& samples, int channels);
/// Largest absolute sample.
float PeakOf(const Buffer& samples);
/// Root mean square over all samples.
float RmsOf(const Buffer& samples);
/// Multiplies every sample by `gain`.
void Scale(Buffer& samples, float gain);
/// Scales so the peak sits at `peak_db` dBFS (no-op on silence).
void NormalizePeak(Buffer& samples, float peak_db);
/// Scales so the RMS sits at `rms_db` dBFS, then soft-limits peaks to `ceiling_db`.
void NormalizeRms(Buffer& samples, float rms_db, float ceiling_db);
/// Memoryless soft knee: identity below `knee` of the ceiling, tanh into `ceiling` above.
void SoftLimit(Buffer& samples, float ceiling, float knee = 0.6f);
/// Interleaves two equal-length mono channels into a stereo buffer.
Buffer Interleave(const Buffer& left, const Buffer& right);
/// Adds mono `src` into stereo interleaved `dst` at frame `start` with equal-power pan (-1 left .. 1 right).
void AddPanned(Buffer& dst, const Buffer& src, int start, float pan, float gain = 1, bool wrap = false);
/// Adds mono `src` into mono `dst` at `start`; with `wrap` indices run modulo dst's length.
void AddMono(Buffer& dst, const Buffer& src, int start, float gain = 1, bool wrap = false);
/// Adds the wet output of `reverb` times `mix` to a stereo interleaved one-shot in place.
void AddReverb(Buffer& stereo, Reverb reverb, float mix);
/// Mono to stereo interleaved (both channels equal).
Buffer MonoToStereo(const Buffer& mono);

/// Runs a stereo reverb over a loop of frames as if it had been playing for a
/// while (the last `warmup_s` seconds are fed first), so the wet tail of the
/// loop's end flows into its start. Adds the wet signal times `mix` in place.
void AddReverbPeriodic(Buffer& left, Buffer& right, Reverb reverb, float mix, float warmup_s = 4.0f);

}  // namespace engine::sounds::dsp
