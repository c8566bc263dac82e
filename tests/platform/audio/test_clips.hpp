// Small clip makers shared by the audio tests.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace engine::test {

/// A clip of `frames` frames holding the constant `value` on every channel.
inline AudioClipPtr ConstantClip(int frames, float value, int channels = 1, std::string name = "dc") {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->channels = channels;
  c->samples.assign(static_cast<std::size_t>(frames * channels), value);
  return c;
}

/// A clip of `seconds` seconds holding the constant `value`.
inline AudioClipPtr ConstantClipSeconds(double seconds, float value, std::string name = "dc") {
  return ConstantClip(static_cast<int>(std::lround(seconds * kAudioSampleRate)), value, 1, std::move(name));
}

/// A mono sine of `cycles` whole cycles over `frames` frames, amplitude `amp`.
inline AudioClipPtr SineClip(int frames, int cycles, float amp, std::string name = "sine") {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->channels = 1;
  c->samples.resize(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    c->samples[static_cast<std::size_t>(i)] =
        amp * static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles * i / frames));
  }
  return c;
}

/// A mono clip whose frame i holds `scale` * i / frames (a rising line), so
/// an output value tells the read position.
inline AudioClipPtr RampClip(int frames, float scale, std::string name = "ramp") {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->channels = 1;
  c->samples.resize(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) c->samples[static_cast<std::size_t>(i)] = scale * i / frames;
  return c;
}

/// Largest absolute difference between consecutive frames of one channel
/// of interleaved stereo.
inline float MaxStep(const std::vector<float>& stereo, int channel = 0) {
  float m = 0.0f;
  for (std::size_t i = 2 + static_cast<std::size_t>(channel); i < stereo.size(); i += 2) {
    m = std::max(m, std::fabs(stereo[i] - stereo[i - 2]));
  }
  return m;
}

}  // namespace engine::test
