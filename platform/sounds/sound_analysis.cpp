// Clip measurements. The FFT is a plain iterative radix-2 transform: these
// run in tests and tools, not in the mix. Spectrograms mix channels to mono,
// use a Hann window, map rows to log frequency and colours to dB.
#include "platform/sounds/sound_analysis.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace engine::sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Unnormalised forward transform, in place. The size must be a power of two, since both the index
// shuffle and the doubling block length depend on it; callers get such sizes from NextPow2.
void Fft(std::vector<std::complex<float>>& a) {
  const size_t n = a.size();
  // Bit-reversal reordering: j tracks the reversed form of i by adding one from the top bit
  // downwards. For n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j exchanges each
  // pair once; without that test the second visit would undo the first.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2 * kPi / static_cast<double>(len);
    const std::complex<float> wl(static_cast<float>(std::cos(ang)), static_cast<float>(std::sin(ang)));
    for (size_t i = 0; i < n; i += len) {
      // The twiddle factor is built by repeated multiplication and restarts at 1 for each block,
      // so float rounding error grows only within one block.
      std::complex<float> w(1, 0);
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<float> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

// Averages the channels rather than summing them, so the mix can't exceed the loudest channel.
// Content in opposite phase cancels and won't show in any measure based on this mix.
std::vector<float> MonoMix(const AudioClip& clip) {
  const int ch = std::max(1, clip.channels), frames = clip.frames();
  std::vector<float> mono(frames);
  for (int i = 0; i < frames; ++i) {
    float s = 0;
    for (int c = 0; c < ch; ++c) s += clip.sample(static_cast<size_t>(i) * ch + c);
    mono[i] = s / ch;
  }
  return mono;
}

size_t NextPow2(size_t n) {
  size_t p = 1;
  while (p < n) p <<= 1;
  return p;
}

// Power spectrum of a Hann-windowed span of the mono mix, zero-padded to a power of two.
std::vector<float> PowerSpectrum(const AudioClip& clip, float start_s, float length_s, size_t* fft_size) {
  const std::vector<float> mono = MonoMix(clip);
  const int start = std::max(0, static_cast<int>(start_s * kAudioSampleRate));
  // A start beyond the end of the clip makes len negative, which the next check catches together
  // with spans too short to analyse. In that case *fft_size is left unwritten, so callers must
  // test for an empty result before dividing by it.
  const int len = std::min(static_cast<int>(mono.size()) - start, static_cast<int>(length_s * kAudioSampleRate));
  if (len < 16) return {};
  // Doubling before rounding up means at least half the input is zeros, which gives finer bin
  // spacing: 1000 samples become 2000, then 2048.
  const size_t n = NextPow2(static_cast<size_t>(len) * 2);
  std::vector<std::complex<float>> a(n);
  for (int i = 0; i < len; ++i) {
    const float w = 0.5f - 0.5f * static_cast<float>(std::cos(2 * kPi * i / (len - 1)));
    a[i] = mono[start + i] * w;
  }
  Fft(a);
  // The input is real, so the upper half of the transform mirrors the lower and is dropped. The
  // Nyquist bin n/2 is left out too.
  std::vector<float> power(n / 2);
  for (size_t k = 0; k < n / 2; ++k) power[k] = std::norm(a[k]);
  *fft_size = n;
  return power;
}

void Heat(float x, uint8_t* rgb) {
  // black -> indigo -> magenta -> orange -> pale yellow
  static const float stops[5][3] = {{0, 0, 0}, {40, 10, 110}, {190, 40, 120}, {250, 150, 40}, {255, 250, 200}};
  x = std::clamp(x, 0.0f, 1.0f) * 4.0f;
  // Capping the segment at 3 lets x = 1 blend fully to the last stop instead of reading past the
  // table. An input of 0.5 scales to 2.0 and lands exactly on the third stop.
  const int i = std::min(3, static_cast<int>(x));
  const float f = x - i;
  for (int c = 0; c < 3; ++c) rgb[c] = static_cast<uint8_t>(stops[i][c] + (stops[i + 1][c] - stops[i][c]) * f);
}

}  // namespace

ClipStats Measure(const AudioClip& clip) {
  ClipStats s;
  const int ch = std::max(1, clip.channels), frames = clip.frames();
  s.seconds = clip.length();
  // Leaves the level fields at their defaults and avoids dividing by zero below.
  if (frames == 0) return s;
  double sum_sq = 0;
  for (size_t i = 0; i < clip.sample_count(); ++i) {
    const float v = clip.sample(i);
    s.peak = std::max(s.peak, std::fabs(v));
    sum_sq += static_cast<double>(v) * v;
  }
  s.rms = static_cast<float>(std::sqrt(sum_sq / clip.sample_count()));
  for (int c = 0; c < ch; ++c) {
    double sum = 0;
    for (int i = 0; i < frames; ++i) sum += clip.sample(static_cast<size_t>(i) * ch + c);
    // Offsets are taken per channel and the largest magnitude kept, so opposite offsets in two
    // channels can't hide each other.
    s.dc = std::max(s.dc, static_cast<float>(std::fabs(sum / frames)));
  }
  // Head and tail each span one millisecond, or the whole clip if it is shorter.
  const int edge = std::min(frames, kAudioSampleRate / 1000);
  for (int i = 0; i < edge * ch; ++i) {
    s.head_peak = std::max(s.head_peak, std::fabs(clip.sample(i)));
    s.tail_peak = std::max(s.tail_peak, std::fabs(clip.sample(clip.sample_count() - 1 - i)));
  }
  return s;
}

// One RMS value per window, pooled over all channels. The last window may be short and is divided
// by its own sample count, so it isn't biased low.
std::vector<float> Envelope(const AudioClip& clip, float window_s) {
  const int ch = std::max(1, clip.channels), frames = clip.frames();
  const int w = std::max(1, static_cast<int>(window_s * kAudioSampleRate));
  std::vector<float> env;
  for (int start = 0; start < frames; start += w) {
    const int end = std::min(frames, start + w);
    double sum = 0;
    for (int i = start * ch; i < end * ch; ++i) sum += static_cast<double>(clip.sample(i)) * clip.sample(i);
    env.push_back(static_cast<float>(std::sqrt(sum / ((end - start) * ch))));
  }
  return env;
}

// Judges a loop's join by setting the jump from last frame to first against the clip's ordinary
// frame-to-frame steps, and by comparing the energy at both ends.
SeamMeasure MeasureSeam(const AudioClip& clip) {
  SeamMeasure m;
  const int ch = std::max(1, clip.channels), frames = clip.frames();
  if (frames < 2) return m;
  std::vector<float> steps;
  steps.reserve(static_cast<size_t>(frames - 1) * ch);
  for (int c = 0; c < ch; ++c) {
    m.jump = std::max(m.jump, std::fabs(clip.sample(c) - clip.sample(static_cast<size_t>(frames - 1) * ch + c)));
    for (int i = 1; i < frames; ++i)
      steps.push_back(std::fabs(clip.sample(static_cast<size_t>(i) * ch + c) - clip.sample(static_cast<size_t>(i - 1) * ch + c)));
  }
  double sum = 0;
  for (float s : steps) sum += s;
  m.step_mean = static_cast<float>(sum / steps.size());
  // The truncated index stays below the size: 500 steps give 499, the largest step. nth_element
  // then only partly sorts, which is enough to place that one value.
  auto nth = steps.begin() + static_cast<long>(steps.size() * 0.999);
  std::nth_element(steps.begin(), nth, steps.end());
  m.step_p999 = *nth;
  // Up to 50 ms per end, limited to half the clip so head and tail never overlap.
  const int edge = std::min(frames / 2, kAudioSampleRate / 20);
  double head = 0, tail = 0;
  for (int i = 0; i < edge * ch; ++i) {
    head += static_cast<double>(clip.sample(i)) * clip.sample(i);
    const float t = clip.sample(clip.sample_count() - 1 - i);
    tail += static_cast<double>(t) * t;
  }
  // Positive when the end is louder than the start; four times the energy gives about +6 dB. A
  // silent end reports 0 rather than an infinite ratio.
  m.edge_db = head > 0 && tail > 0 ? static_cast<float>(10 * std::log10(tail / head)) : 0.0f;
  return m;
}

float PeakFrequency(const AudioClip& clip, float start_s, float length_s, float min_hz, float max_hz) {
  size_t n = 0;
  const std::vector<float> p = PowerSpectrum(clip, start_s, length_s, &n);
  if (p.empty()) return 0;
  const float bin_hz = static_cast<float>(kAudioSampleRate) / n;
  // Bin 0 is skipped so DC can't win, and hi stops one bin early so a peak found there still has a
  // right-hand neighbour for the interpolation.
  const int lo = std::max(1, static_cast<int>(min_hz / bin_hz));
  const int hi = std::min(static_cast<int>(p.size()) - 2, static_cast<int>(max_hz / bin_hz) + 1);
  int best = lo;
  for (int k = lo; k <= hi; ++k)
    if (p[k] > p[best]) best = k;
  // Fits a parabola through the log power of the peak and its neighbours to place it between bins.
  // Logs of 0, 2, 1 give an offset of 0.5 * -1 / -3, about 0.17 bin towards the louder side. The
  // tiny addend keeps the log finite for empty bins.
  const float a = std::log(p[best - 1] + 1e-30f), b = std::log(p[best] + 1e-30f), c = std::log(p[best + 1] + 1e-30f);
  const float denom = a - 2 * b + c;
  const float offset = std::fabs(denom) > 1e-12f ? 0.5f * (a - c) / denom : 0.0f;
  // The clamp matters when the best bin lies at the edge of the search range and isn't a true
  // local maximum, where the parabola could point far away.
  return (best + std::clamp(offset, -0.5f, 0.5f)) * bin_hz;
}

// Sums raw bin power without correcting for window or transform size, so levels compare fairly
// only between spans of equal length. A band that covers no bins yields -200.
float BandLevelDb(const AudioClip& clip, float start_s, float length_s, float hz, float half_width_hz) {
  size_t n = 0;
  const std::vector<float> p = PowerSpectrum(clip, start_s, length_s, &n);
  if (p.empty()) return -200;
  const float bin_hz = static_cast<float>(kAudioSampleRate) / n;
  const int lo = std::max(0, static_cast<int>((hz - half_width_hz) / bin_hz));
  const int hi = std::min(static_cast<int>(p.size()) - 1, static_cast<int>((hz + half_width_hz) / bin_hz));
  double sum = 0;
  for (int k = lo; k <= hi; ++k) sum += p[k];
  return sum > 0 ? static_cast<float>(10 * std::log10(sum)) : -200.0f;
}

bool WriteSpectrogramPng(const AudioClip& clip, const std::string& path, std::string* error,
                         const SpectrogramDesc& desc) {
  const std::vector<float> mono = MonoMix(clip);
  if (mono.empty()) {
    if (error) *error = "empty clip";
    return false;
  }
  const float seconds = static_cast<float>(mono.size()) / kAudioSampleRate;
  const int auto_size = seconds < 0.6f ? 512 : seconds < 3.0f ? 1024 : 2048;
  const int n = static_cast<int>(NextPow2(std::max(64, desc.fft_size > 0 ? desc.fft_size : auto_size)));
  const int frames = static_cast<int>(mono.size());
  // Rounding the hop up keeps the image within max_width: 48001 frames at 1000 columns give a hop
  // of 49 and a width of 980.
  const int hop = std::max(1, (frames + desc.max_width - 1) / desc.max_width);
  const int width = std::max(1, (frames + hop - 1) / hop);
  const int h = desc.height, strip = desc.strip_height, total_h = h + strip;
  std::vector<uint8_t> img(static_cast<size_t>(width) * total_h * 3, 0);
  std::vector<float> window(n);
  for (int i = 0; i < n; ++i) window[i] = 0.5f - 0.5f * static_cast<float>(std::cos(2 * kPi * i / (n - 1)));
  const float nyquist = kAudioSampleRate * 0.5f;
  const float log_lo = std::log(desc.min_hz), log_hi = std::log(nyquist);
  // Full-scale sine through the Hann window gives |X| = n/4.
  const float ref = static_cast<float>(n) * 0.25f;
  std::vector<std::complex<float>> a(n);
  for (int x = 0; x < width; ++x) {
    const int centre = x * hop;
    for (int i = 0; i < n; ++i) {
      // The window is centred on the column's first frame and reads zeros outside the clip, so
      // columns near the ends look fainter.
      const int s = centre - n / 2 + i;
      a[i] = (s >= 0 && s < frames) ? mono[s] * window[i] : 0.0f;
    }
    Fft(a);
    for (int y = 0; y < h; ++y) {
      // Row y (0 at the top) covers a band of log frequency; take its loudest bin.
      const float f_top = std::exp(log_hi - (log_hi - log_lo) * y / h);
      const float f_bot = std::exp(log_hi - (log_hi - log_lo) * (y + 1) / h);
      int k0 = static_cast<int>(f_bot / nyquist * (n / 2)), k1 = static_cast<int>(f_top / nyquist * (n / 2));
      // At low frequencies a row can be narrower than one bin. Raising k1 to at least k0 makes
      // every row show some bin, so neighbouring rows may repeat it.
      k0 = std::clamp(k0, 1, n / 2 - 1);
      k1 = std::clamp(std::max(k1, k0), 1, n / 2 - 1);
      float mag = 0;
      for (int k = k0; k <= k1; ++k) mag = std::max(mag, std::abs(a[k]));
      const float db = 20 * std::log10(mag / ref + 1e-12f);
      // Maps floor_db to black and full scale to the brightest colour, which needs a negative
      // floor: with -90, a level of -45 dB gives 0.5.
      Heat((db - desc.floor_db) / -desc.floor_db, &img[(static_cast<size_t>(y) * width + x) * 3]);
    }
    // Level strip: RMS and peak of this hop, on a -60..0 dB scale.
    double sum = 0;
    float peak = 0;
    const int end = std::min(frames, centre + hop);
    for (int s = centre; s < end; ++s) {
      sum += static_cast<double>(mono[s]) * mono[s];
      peak = std::max(peak, std::fabs(mono[s]));
    }
    const float rms = end > centre ? static_cast<float>(std::sqrt(sum / (end - centre))) : 0.0f;
    // Converts a level to a bar height; 0.1 is -20 dB and fills two thirds of the strip.
    auto rows = [&](float v) { return static_cast<int>(std::clamp((20 * std::log10(v + 1e-9f) + 60) / 60, 0.0f, 1.0f) * strip); };
    const int peak_rows = rows(peak), rms_rows = rows(rms);
    for (int r = 0; r < strip; ++r) {
      uint8_t* px = &img[(static_cast<size_t>(h + strip - 1 - r) * width + x) * 3];
      // RMS can't exceed the peak, so the bright bar is tested first and the dimmer peak bar shows
      // above it.
      if (r < rms_rows) {
        px[0] = 90; px[1] = 200; px[2] = 120;
      } else if (r < peak_rows) {
        px[0] = 40; px[1] = 90; px[2] = 60;
      } else {
        px[0] = px[1] = px[2] = 16;
      }
    }
  }
  // Octave guide ticks at the left edge (every C from C1).
  for (float f = 32.70f; f < nyquist; f *= 2) {
    // Uses the same log mapping as the rows above, so ticks line up with the spectrum; notes below
    // min_hz fall past the last row and are skipped.
    const int y = static_cast<int>((log_hi - std::log(f)) / (log_hi - log_lo) * h);
    if (y < 0 || y >= h) continue;
    for (int x = 0; x < std::min(width, 12); ++x) {
      uint8_t* px = &img[(static_cast<size_t>(y) * width + x) * 3];
      px[0] = px[1] = px[2] = 255;
    }
  }
  if (!stbi_write_png(path.c_str(), width, total_h, 3, img.data(), width * 3)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine::sounds
