// Measurements of clips for tests and tuning: level, length, DC, a 10 ms RMS
// envelope, the loop seam, a spectral-peak pitch estimate and a spectrogram
// PNG (log-frequency heat map over a level strip) to look at.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace engine::sounds {

/// Whole-clip numbers; levels are linear (1 = full scale).
struct ClipStats {
  float seconds = 0;
  float peak = 0;       // largest |sample|
  float rms = 0;        // over all samples
  float dc = 0;         // largest |mean| of any channel
  float head_peak = 0;  // largest |sample| in the first 1 ms
  float tail_peak = 0;  // largest |sample| in the last 1 ms
};

/// Measures `clip`.
ClipStats Measure(const AudioClip& clip);

/// RMS over all channels per window of `window_s` seconds (10 ms by default).
std::vector<float> Envelope(const AudioClip& clip, float window_s = 0.01f);

/// How the end of a clip joins its start when looped.
struct SeamMeasure {
  float jump = 0;        // largest |first - last| sample over channels
  float step_mean = 0;   // mean |sample-to-sample change| inside the clip
  float step_p999 = 0;   // 99.9th percentile of that change
  float edge_db = 0;     // RMS of the last 50 ms over the first 50 ms, dB
};

/// Measures the loop seam of `clip`.
SeamMeasure MeasureSeam(const AudioClip& clip);

/// Frequency (Hz) of the strongest spectral peak within [min_hz, max_hz] in a
/// Hann-windowed FFT of `length_s` seconds starting at `start_s` (channels
/// mixed), refined by parabolic interpolation; 0 if the window is empty.
float PeakFrequency(const AudioClip& clip, float start_s, float length_s, float min_hz, float max_hz);

/// Energy (dB, relative) in a band of +-`half_width_hz` around `hz` in the
/// same kind of window as PeakFrequency.
float BandLevelDb(const AudioClip& clip, float start_s, float length_s, float hz, float half_width_hz);

/// Options for WriteSpectrogramPng.
struct SpectrogramDesc {
  int fft_size = 0;       // power of two; 0 picks 512 / 1024 / 2048 by clip length
  int max_width = 1200;   // columns; the hop grows for long clips
  int height = 360;       // rows of the log-frequency map
  int strip_height = 60;  // rows of the level strip below it
  float min_hz = 30;
  float floor_db = -100;  // black at or below this level
};

/// Writes a spectrogram of `clip` to `path` as PNG; false plus `error` on failure.
bool WriteSpectrogramPng(const AudioClip& clip, const std::string& path, std::string* error,
                         const SpectrogramDesc& desc = {});

}  // namespace engine::sounds
