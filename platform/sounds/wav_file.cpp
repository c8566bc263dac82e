// WAV encoding and decoding. Little-endian throughout; unknown chunks are
// skipped, chunk sizes are bounds-checked, and a truncated data chunk is
// read up to its last whole frame. Integer PCM scales by 2^(bits-1) - 1 both
// ways (so a round trip is exact to the step) and clamps the one code below -1.
#include "platform/sounds/wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine::sounds {
namespace {

// Emits the low byte first and drops everything above bit 15, so callers may pass a wider value or
// the unsigned image of a negative sample.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// The caller must have checked that two bytes are readable at p, or four for Get32; neither reader
// knows where the buffer ends.
uint32_t Get16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | (Get16(p + 2) << 16); }

// Returns false so that a caller can record the reason and leave in one statement; a null error
// just discards the text.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
  const int channels = std::clamp(clip.channels, 1, 2);
  // Two bytes per sample: 100 stereo frames give 400 data bytes, a RIFF size of 436 and a 444-byte
  // result.
  const uint32_t data_bytes = static_cast<uint32_t>(clip.frames()) * channels * 2;
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, hence 36 rather than the full 44 header
  // bytes.
  Put32(out, 36 + data_bytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, kAudioSampleRate);
  Put32(out, kAudioSampleRate * channels * 2);
  Put16(out, channels * 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, data_bytes);
  const size_t count = static_cast<size_t>(clip.frames()) * channels;
  for (size_t i = 0; i < count; ++i) {
    const float v = std::clamp(clip.sample(i), -1.0f, 1.0f);
    // Stored 16-bit samples, when present, are written unchanged instead of being requantised from
    // float; pcm16 must then hold at least count entries.
    const auto s = clip.pcm16.empty() ? static_cast<int16_t>(std::lround(v * kPcm16Scale)) : clip.pcm16[i];
    Put16(out, static_cast<uint16_t>(s));
  }
  return out;
}

// Walks the chunks until the first data chunk and converts it to floats. The clip is left
// untouched until the format has been accepted, so every failure leaves it as it was.
bool DecodeWav(const std::vector<uint8_t>& bytes, AudioClip* out, std::string* error) {
  const size_t n = bytes.size();
  const uint8_t* b = bytes.data();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF/WAVE file");
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool have_fmt = false;
  size_t pos = 12;
  while (pos + 8 <= n) {
    const uint8_t* chunk = b + pos;
    const uint32_t size = Get32(chunk + 4);
    const size_t body = pos + 8;
    // The loop condition keeps body within n, so the subtraction cannot wrap, and a size field
    // claiming more than the file holds is cut to what is there.
    const size_t avail = std::min<size_t>(size, n - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (avail < 16) return Fail(error, "fmt chunk too short");
      format = static_cast<int>(Get16(b + body));
      channels = static_cast<int>(Get16(b + body + 2));
      rate = Get32(b + body + 4);
      bits = static_cast<int>(Get16(b + body + 14));
      // 0xFFFE marks the extensible layout, where the real format code is the first two bytes of
      // the sub-format GUID at offset 24, so 26 bytes are needed.
      if (format == 0xFFFE && avail >= 26) format = static_cast<int>(Get16(b + body + 24));
      have_fmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_fmt) return Fail(error, "data chunk before fmt chunk");
      if (channels < 1 || channels > 2) return Fail(error, "unsupported channel count " + std::to_string(channels));
      if (rate != static_cast<uint32_t>(kAudioSampleRate))
        return Fail(error, "sample rate " + std::to_string(rate) + " Hz, expected " + std::to_string(kAudioSampleRate));
      const bool pcm = format == 1 && (bits == 16 || bits == 24);
      const bool flt = format == 3 && bits == 32;
      if (!pcm && !flt) return Fail(error, "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) + " bit");
      const size_t width = bits / 8;
      // Division drops a partial frame: 10 bytes of 16-bit stereo make 2 frames and the last 2
      // bytes are ignored. An empty chunk yields an empty clip and still succeeds.
      const size_t frames = avail / (width * channels);
      out->channels = channels;
      out->samples.resize(frames * channels);
      const uint8_t* p = b + body;
      for (size_t i = 0; i < frames * channels; ++i, p += width) {
        float v;
        if (flt) {
          uint32_t u = Get32(p);
          std::memcpy(&v, &u, 4);
        } else if (bits == 16) {
          v = static_cast<int16_t>(Get16(p)) / 32767.0f;
        } else {
          // The three bytes fill the top of the word so that the right shift extends the sign: FF
          // FF FF becomes 0xFFFFFF00, then -1.
          int32_t s = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
          v = s / 8388607.0f;
        }
        out->samples[i] = std::clamp(v, -1.0f, 1.0f);
      }
      return true;
    }
    // Chunks start on even offsets and the pad byte is not counted in size: a 5-byte body at 20
    // puts the next chunk at 26.
    pos = body + size + (size & 1);
  }
  return Fail(error, "no data chunk");
}

bool WriteWav(const AudioClip& clip, const std::string& path, std::string* error) {
  // Rejected here because EncodeWav would clamp the count and carry on.
  if (clip.channels < 1 || clip.channels > 2) return Fail(error, "clip has " + std::to_string(clip.channels) + " channels");
  const std::vector<uint8_t> bytes = EncodeWav(clip);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return Fail(error, "cannot open " + path + " for writing");
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) return Fail(error, "write failed for " + path);
  return true;
}

bool ReadWav(const std::string& path, AudioClip* out, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(error, "cannot open " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!DecodeWav(bytes, out, error)) {
    // DecodeWav has already filled in the reason, so the path is put in front of it.
    if (error) *error = path + ": " + *error;
    return false;
  }
  out->name = std::filesystem::path(path).stem().string();
  return true;
}

}  // namespace engine::sounds
