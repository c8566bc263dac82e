// RIFF/WAVE files for AudioClip: writes 16-bit PCM, reads 16-bit or 24-bit
// PCM and 32-bit float, mono or stereo. Only kAudioSampleRate is accepted on
// read: the engine does not resample.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace engine::sounds {

/// Encodes `clip` as a 16-bit PCM WAV image (samples clamped to [-1, 1], rounded).
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

/// Decodes a WAV image into `out` (name left untouched); false plus `error` on a bad or unsupported file.
bool DecodeWav(const std::vector<uint8_t>& bytes, AudioClip* out, std::string* error);

/// Writes `clip` to `path` as 16-bit PCM WAV; false plus `error` on failure.
bool WriteWav(const AudioClip& clip, const std::string& path, std::string* error);

/// Reads the WAV at `path` into `out`, naming it after the file stem; false plus `error` on failure.
bool ReadWav(const std::string& path, AudioClip* out, std::string* error);

}  // namespace engine::sounds
