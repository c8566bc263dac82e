// DSP kit implementation. Filters follow the usual textbook forms (RBJ
// cookbook biquads, Simper's trapezoidal SVF, Freeverb's comb/all-pass
// tunings scaled to 48 kHz); resonators use the two-pole form whose impulse
// response is r^n sin(w (n + 1)), so a mode's gain is its ringing amplitude.
#include "platform/sounds/dsp.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sounds::dsp {

// Builds sounds in float buffers at the fixed rate `kRate`: oscillators, noise and struck modal
// resonators make the raw signal, filters and envelopes shape it, and the finishing functions mix,
// pan, fade, limit and normalise it. Times in seconds become sample counts through Frames, which
// rounds and never goes below zero. Multichannel buffers are interleaved, so one frame holds one
// sample per channel. Filters, resonators, oscillators and the reverb carry state from sample to
// sample and must be fed in time order. The loop helpers wrap or fit whole cycles so that the end
// of a buffer meets its start.
int Frames(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRate))); }

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// Zero and negative gains give a floor of -200 dB instead of minus infinity or NaN.
float GainToDb(float gain) { return gain > 0 ? 20.0f * std::log10(gain) : -200.0f; }

// ---------------------------------------------------------------- randomness

int Rng::Int(int lo, int hi) {
  // `hi` is exclusive: Int(2, 5) gives 2, 3 or 4. An empty or reversed range returns `lo` without
  // drawing a number.
  if (hi <= lo) return lo;
  return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
}

// Approximates a normal variate. Four uniforms over 0 to 1 sum to mean 2 and variance 4/12, so
// subtracting 2 and scaling by the square root of 3 gives mean 0 and variance 1, bounded at about
// ±3.46.
float Rng::Gauss() { return (Uniform() + Uniform() + Uniform() + Uniform() - 2.0f) * 1.7320508f; }

// Same name and variant give the same seed, so a sound can be regenerated identically. Each byte
// is XORed in before the multiply, which makes the order of characters count.
uint64_t SeedOf(const char* name, uint64_t variant) {
  uint64_t h = 1469598103934665603ull;
  for (const char* p = name; *p; ++p) {
    h ^= static_cast<unsigned char>(*p);
    h *= 1099511628211ull;
  }
  h ^= variant + 0x9E3779B97F4A7C15ull;
  h *= 1099511628211ull;
  return h;
}

// ------------------------------------------------------------------- filters

void OnePole::SetCutoff(float cutoff_hz) {
  float hz = std::clamp(cutoff_hz, 1.0f, kRate * 0.45f);
  // The step towards the input per sample. At 48 kHz a 1000 Hz cutoff gives 1 - exp(-0.131), about
  // 0.123.
  a_ = 1.0f - std::exp(-kTwoPi * hz / kRate);
}

// Divides through by a0 so that the stored form has a leading coefficient of 1; a0 must not be
// zero.
void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::SetLowpass(float hz, float q) {
  // The clamp keeps w strictly between 0 and pi, so sin(w) is positive and, for a positive q, a0 =
  // 1 + alpha stays above 1. The other biquad setters depend on the same limits.
  float w = kTwoPi * std::clamp(hz, 5.0f, kRate * 0.49f) / kRate;
  float c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighpass(float hz, float q) {
  float w = kTwoPi * std::clamp(hz, 5.0f, kRate * 0.49f) / kRate;
  float c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
  // The numerator terms sum to zero, so a constant input is removed entirely; HighPassDc builds on
  // this.
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandpass(float hz, float q) {
  float w = kTwoPi * std::clamp(hz, 5.0f, kRate * 0.49f) / kRate;
  float c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
  // Gain is 1 at the centre frequency whatever q is, and zero at DC and at half the sample rate.
  Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetPeak(float hz, float q, float gain_db) {
  float w = kTwoPi * std::clamp(hz, 5.0f, kRate * 0.49f) / kRate;
  float c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
  // Divided by 40 rather than 20 because the gain at the centre is a squared: 6 dB gives a = 1.413
  // and a gain of 1.995. At 0 dB numerator and denominator match and the filter is flat.
  float a = std::pow(10.0f, gain_db / 40.0f);
  Set(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

void Svf::Set(float hz, float q) {
  // tan() grows without bound towards half the sample rate, so the cutoff stops at 0.45 of the
  // rate.
  g_ = std::tan(kPi * std::clamp(hz, 5.0f, kRate * 0.45f) / kRate);
  // Damping is the inverse of q; the floor of 0.1 caps it at 10 and avoids a division by zero.
  k_ = 1.0f / std::max(q, 0.1f);
  a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

// ------------------------------------------------------- modal resonators

ModalBank::ModalBank(const std::vector<Mode>& modes) {
  for (const Mode& m : modes) Add(m);
}

void ModalBank::Add(const Mode& mode) {
  // Modes outside the usable band are silently left out, so the bank may hold fewer resonators
  // than the list had modes.
  if (mode.freq <= 0 || mode.freq >= kRate * 0.45f) return;
  float w = kTwoPi * mode.freq / kRate;
  // Decay per sample: after tau seconds the ringing has fallen to 1/e. The floor on tau keeps the
  // divisor above zero.
  float r = std::exp(-1.0f / (std::max(mode.tau, 1e-4f) * kRate));
  res_.push_back({2 * r * std::cos(w), -r * r, mode.gain * std::sin(w), 0, 0});
}

float ModalBank::Process(float x) {
  float sum = 0;
  for (Res& r : res_) {
    float y = r.c1 * r.y1 + r.c2 * r.y2 + r.gain * x;
    // The older output is shifted before the newer one is overwritten; swapping these two lines
    // would lose a sample of history.
    r.y2 = r.y1;
    r.y1 = y;
    sum += y;
  }
  return sum;
}

void ModalBank::Reset() {
  for (Res& r : res_) r.y1 = r.y2 = 0;
}

// Adds decaying sines straight into `out`, with no excitation signal. Each mode is a complex
// number rotated and shrunk once per sample, which needs no sin or exp call inside the loop.
void AddModes(Buffer& out, int start, const std::vector<Mode>& modes, float gain) {
  const int n = static_cast<int>(out.size());
  for (const Mode& m : modes) {
    if (m.freq <= 0 || m.freq >= kRate * 0.45f) continue;
    float w = kTwoPi * m.freq / kRate;
    float r = std::exp(-1.0f / (std::max(m.tau, 1e-4f) * kRate));
    float c = r * std::cos(w), s = r * std::sin(w);
    float re = 1, im = 0, amp = m.gain * gain;
    // Nine time constants bring a mode to exp(-9), about -78 dB, where it is cut off. A start past
    // the end makes the length negative and skips the loop.
    int len = std::min(n - start, static_cast<int>(m.tau * kRate * 9.0f));
    for (int i = 0; i < len; ++i) {
      // With a negative start the rotation still advances, so the audible part begins at the right
      // phase and level.
      if (start + i >= 0) out[start + i] += amp * im;
      float nre = re * c - im * s;
      im = re * s + im * c;
      re = nre;
    }
  }
}

Buffer Pulse(float width_s) {
  const int n = std::max(1, Frames(width_s));
  Buffer p(n);
  float sum = 0;
  // Sampling at the middle of each step avoids zero values at the ends. Two samples come out equal
  // and become 0.5 each after the division below.
  for (int i = 0; i < n; ++i) sum += p[i] = std::sin(kPi * (i + 0.5f) / n);
  // The samples then sum to 1, so widening the pulse softens the strike without adding to its
  // total.
  for (float& v : p) v /= sum;
  return p;
}

void Strike(Buffer& out, int start, const std::vector<Mode>& modes, const Buffer& excitation, float gain) {
  ModalBank bank(modes);
  float longest = 0;
  for (const Mode& m : modes) longest = std::max(longest, m.tau);
  const int n = static_cast<int>(out.size());
  // Runs for the excitation plus nine times the longest tau, or to the end of the buffer if that
  // is sooner.
  const int end = std::min(n, start + static_cast<int>(excitation.size()) + static_cast<int>(longest * kRate * 9.0f));
  for (int i = std::max(0, start); i < end; ++i) {
    const int k = i - start;
    const float x = k < static_cast<int>(excitation.size()) ? excitation[k] : 0.0f;
    out[i] += gain * bank.Process(x);
  }
}

Buffer NoiseBurst(Rng& rng, float seconds, float attack, float tau) {
  Buffer b(std::max(1, Frames(seconds)));
  for (size_t i = 0; i < b.size(); ++i) b[i] = rng.Bipolar() * AttackDecay(i / kRate, attack, tau);
  return b;
}

Buffer BandNoiseBurst(Rng& rng, float seconds, float attack, float tau, float lo_hz, float hi_hz) {
  Buffer b = NoiseBurst(rng, seconds, attack, tau);
  Biquad hp, lp;
  hp.SetHighpass(lo_hz);
  lp.SetLowpass(hi_hz);
  // The filters run over noise that already has its envelope, and the buffer isn't lengthened, so
  // ringing past its end is lost.
  for (float& v : b) v = lp.Process(hp.Process(v));
  return b;
}

// ------------------------------------------------------------ periodic loops

Buffer NoiseTable(Rng& rng, int frames) {
  Buffer b(std::max(1, frames));
  for (float& v : b) v = rng.Bipolar();
  return b;
}

LoopOsc::LoopOsc(float hz, int loop_frames, float phase) {
  const double loop_s = static_cast<double>(loop_frames) / kRate;
  // Rounds to a whole number of cycles, at least one, so the loop closes without a click. At 48
  // kHz, 440.7 Hz over 24000 frames is 220.35 cycles, which becomes 220 and so 440 Hz.
  const double cycles = std::max(1.0, std::round(hz * loop_s));
  hz_ = cycles / loop_s;
  const double w = 2.0 * 3.14159265358979323846 * hz_ / kRate;
  c_ = std::cos(w);
  s_ = std::sin(w);
  re_ = std::cos(static_cast<double>(phase));
  im_ = std::sin(static_cast<double>(phase));
}

LoopOsc LoopOsc::Cycles(int cycles, int loop_frames, float phase) {
  // Goes through a frequency; the constructor's rounding absorbs the float error and recovers the
  // cycle count. A count of 0 becomes 1.
  return LoopOsc(static_cast<float>(cycles * static_cast<double>(kRate) / loop_frames), loop_frames, phase);
}

// Rounding errors in repeated rotation slowly change the length of the vector, which would make
// the sine's level drift.
void LoopOsc::Renormalize() {  // keep the rotation on the unit circle
  count_ = 0;
  const double mag = std::sqrt(re_ * re_ + im_ * im_);
  re_ /= mag;
  im_ /= mag;
}

float LoopSine(int i, int frames, int cycles, float phase) {
  const double x = static_cast<double>(i) * cycles / frames;
  // Dropping the whole turns keeps the argument small and makes frame `frames` give the same value
  // as frame 0.
  return static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * (x - std::floor(x)) + phase));
}

// ------------------------------------------------------------- oscillators

float SineOsc::Next(float hz) {
  float v = std::sin(phase_);
  // The phase accumulates, so changing `hz` between calls bends the pitch without a jump in the
  // waveform.
  phase_ += kTwoPi * hz / kRate;
  if (phase_ > kTwoPi) phase_ -= kTwoPi;
  return v;
}

// --------------------------------------------------------------- envelopes

float ExpDecay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }

float AttackDecay(float t, float attack, float tau) {
  if (t < 0) return 0;
  // A zero attack never reaches this division, because t < 0 has already returned and t < 0 is
  // then the only way in. Both branches meet at 1 when t equals attack.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

float SmoothStep(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

float HannBump(float t, float width) {
  // A width of zero returns here for each t, before the division. Inside the range the bump starts
  // at 0 and peaks at 1 halfway.
  if (t < 0 || t >= width) return 0;
  return 0.5f - 0.5f * std::cos(kTwoPi * t / width);
}

float HalfSinePulse(float t, float width) {
  if (t < 0 || t >= width) return 0;
  return std::sin(kPi * t / width);
}

// ----------------------------------------------------------------- reverb

Reverb::Reverb(float room, float damp, float size) : feedback_(room * 0.28f + 0.7f), damp_(damp) {
  static const int kComb[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int kAllpass[4] = {556, 441, 341, 225};
  const float scale = kRate / 44100.0f * size;
  for (int i = 0; i < 8; ++i) {
    comb_l_[i].data.assign(std::max(1, static_cast<int>(kComb[i] * scale)), 0.0f);
    // The right lines are longer by 23 before scaling, which decorrelates the two sides. At size 1
    // and 48 kHz the first pair is 1214 and 1239 samples. Each line has at least one sample
    // because Process reads it unconditionally.
    comb_r_[i].data.assign(std::max(1, static_cast<int>((kComb[i] + 23) * scale)), 0.0f);
  }
  for (int i = 0; i < 4; ++i) {
    ap_l_[i].data.assign(std::max(1, static_cast<int>(kAllpass[i] * scale)), 0.0f);
    ap_r_[i].data.assign(std::max(1, static_cast<int>((kAllpass[i] + 23) * scale)), 0.0f);
  }
}

void Reverb::Process(float in_l, float in_r, float* out_l, float* out_r) {
  // The input is summed to mono, so the stereo width of the tail comes only from the differing
  // delay lengths.
  const float in = (in_l + in_r) * 0.015f;
  auto comb = [this](Line& c, float x) {
    float out = c.data[c.pos];
    // A low-pass inside the feedback loop: a higher `damp_` makes high frequencies fade faster
    // with each trip round the line.
    c.filter = out * (1 - damp_) + c.filter * damp_;
    c.data[c.pos] = x + c.filter * feedback_;
    if (++c.pos == static_cast<int>(c.data.size())) c.pos = 0;
    return out;
  };
  auto allpass = [](Line& a, float x) {
    float buf = a.data[a.pos];
    a.data[a.pos] = x + buf * 0.5f;
    if (++a.pos == static_cast<int>(a.data.size())) a.pos = 0;
    return buf - x;
  };
  float l = 0, r = 0;
  // The eight combs run in parallel and are summed; the four all-passes then run in series to
  // thicken the echoes. The result is the wet signal only, and callers add it to the dry one.
  for (int i = 0; i < 8; ++i) {
    l += comb(comb_l_[i], in);
    r += comb(comb_r_[i], in);
  }
  for (int i = 0; i < 4; ++i) {
    l = allpass(ap_l_[i], l);
    r = allpass(ap_r_[i], r);
  }
  *out_l = l;
  *out_r = r;
}

// ------------------------------------------------------- buffer finishing

void FadeIn(Buffer& samples, int channels, float seconds) {
  const int frames = static_cast<int>(samples.size()) / channels;
  // At least one frame is faded, so a non-empty buffer starts at zero even when `seconds` is 0.
  const int m = std::min(frames, std::max(1, Frames(seconds)));
  for (int i = 0; i < m; ++i) {
    float g = static_cast<float>(i) / m;
    for (int c = 0; c < channels; ++c) samples[i * channels + c] *= g;
  }
}

void FadeOut(Buffer& samples, int channels, float seconds) {
  const int frames = static_cast<int>(samples.size()) / channels;
  const int m = std::min(frames, std::max(2, Frames(seconds)));
  for (int k = 0; k < m; ++k) {
    // A raised cosine over the last m frames: with m = 3 the gains are 1, 0.5 and 0.
    float g = 0.5f + 0.5f * std::cos(kPi * static_cast<float>(k) / (m - 1));
    int i = frames - m + k;
    for (int c = 0; c < channels; ++c) samples[i * channels + c] *= g;
  }
}

void HighPassDc(Buffer& samples, int channels, float hz) {
  for (int c = 0; c < channels; ++c) {
    // A new filter for each channel, so the history of one channel doesn't leak into the next.
    Biquad hp;
    hp.SetHighpass(hz);
    for (size_t i = c; i < samples.size(); i += channels) samples[i] = hp.Process(samples[i]);
  }
}

void RemoveMean(Buffer& samples, int channels) {
  const size_t frames = samples.size() / channels;
  if (frames == 0) return;
  for (int c = 0; c < channels; ++c) {
    // Summed in double, since a long float sum would lose the small offset being measured.
    double sum = 0;
    for (size_t i = c; i < samples.size(); i += channels) sum += samples[i];
    const float mean = static_cast<float>(sum / frames);
    for (size_t i = c; i < samples.size(); i += channels) samples[i] -= mean;
  }
}

float PeakOf(const Buffer& samples) {
  float peak = 0;
  for (float v : samples) peak = std::max(peak, std::fabs(v));
  return peak;
}

float RmsOf(const Buffer& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float v : samples) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / samples.size()));
}

void Scale(Buffer& samples, float gain) {
  for (float& v : samples) v *= gain;
}

void NormalizePeak(Buffer& samples, float peak_db) {
  const float peak = PeakOf(samples);
  // Near-silent buffers are left alone instead of having their noise blown up by a huge gain.
  if (peak > 1e-9f) Scale(samples, DbToGain(peak_db) / peak);
}

void NormalizeRms(Buffer& samples, float rms_db, float ceiling_db) {
  // Limiting lowers the RMS a little; further passes make up for it.
  for (int pass = 0; pass < 4; ++pass) {
    const float rms = RmsOf(samples);
    if (rms <= 1e-9f) return;
    const float gain = DbToGain(rms_db) / rms;
    // Stops once within 0.05 dB of the target. The first pass skips this test, so the limiter is
    // applied even when the level is already right.
    if (pass > 0 && std::fabs(GainToDb(gain)) < 0.05f) return;
    Scale(samples, gain);
    SoftLimit(samples, DbToGain(ceiling_db));
  }
}

void SoftLimit(Buffer& samples, float ceiling, float knee) {
  // Samples up to k pass unchanged and those above bend towards the ceiling. With ceiling 1 and
  // knee 0.8, an input of 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.952. The slope is 1 at the
  // knee, so the curve has no corner.
  const float k = ceiling * knee, span = ceiling - k;
  for (float& v : samples) {
    float a = std::fabs(v);
    if (a <= k) continue;
    float y = k + span * std::tanh((a - k) / span);
    v = v < 0 ? -y : y;
  }
}

Buffer Interleave(const Buffer& left, const Buffer& right) {
  const size_t n = std::min(left.size(), right.size());
  Buffer out(n * 2);
  for (size_t i = 0; i < n; ++i) {
    out[2 * i] = left[i];
    out[2 * i + 1] = right[i];
  }
  return out;
}

void AddPanned(Buffer& dst, const Buffer& src, int start, float pan, float gain, bool wrap) {
  const int frames = static_cast<int>(dst.size()) / 2;
  if (frames == 0) return;
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
  // Equal-power panning scaled so that the centre is unity: cos(45°) times 1.414 is 1 on both
  // sides. Hard left gives 1.414 and 0.
  const float gl = std::cos(angle) * gain * 1.41421356f, gr = std::sin(angle) * gain * 1.41421356f;
  // Adding `frames` handles the negative remainder: start -3 in a loop of 10 becomes 7.
  int f = wrap ? ((start % frames) + frames) % frames : start;
  for (int i = 0; i < static_cast<int>(src.size()); ++i, ++f) {
    if (wrap && f == frames) f = 0;
    // Without wrap, samples before the start or past the end are dropped. With wrap, a source
    // longer than the loop goes round again and adds to itself.
    if (f < 0 || f >= frames) continue;
    dst[2 * f] += src[i] * gl;
    dst[2 * f + 1] += src[i] * gr;
  }
}

void AddMono(Buffer& dst, const Buffer& src, int start, float gain, bool wrap) {
  const int n = static_cast<int>(dst.size());
  if (n == 0) return;
  int f = wrap ? ((start % n) + n) % n : start;
  for (int i = 0; i < static_cast<int>(src.size()); ++i, ++f) {
    if (wrap && f == n) f = 0;
    if (f < 0 || f >= n) continue;
    dst[f] += src[i] * gain;
  }
}

// The reverb is taken by value, so the caller's delay lines aren't advanced and can be reused for
// another buffer. The tail beyond the buffer's end isn't kept.
void AddReverb(Buffer& stereo, Reverb reverb, float mix) {
  float wl, wr;
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
    reverb.Process(stereo[i], stereo[i + 1], &wl, &wr);
    stereo[i] += wl * mix;
    stereo[i + 1] += wr * mix;
  }
}

Buffer MonoToStereo(const Buffer& mono) { return Interleave(mono, mono); }

void AddReverbPeriodic(Buffer& left, Buffer& right, Reverb reverb, float mix, float warmup_s) {
  const int n = static_cast<int>(std::min(left.size(), right.size()));
  const int warm = std::min(n, Frames(warmup_s));
  float wl, wr;
  // Primes the delay lines with the still dry end of the loop and discards the output, so the tail
  // that crosses the loop point is heard at the start.
  for (int j = n - warm; j < n; ++j) reverb.Process(left[j], right[j], &wl, &wr);
  for (int j = 0; j < n; ++j) {
    reverb.Process(left[j], right[j], &wl, &wr);
    left[j] += wl * mix;
    right[j] += wr * mix;
  }
}

}  // namespace engine::sounds::dsp
