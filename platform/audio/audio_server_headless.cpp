// Headless audio server: consumes audio at the rate of Update(dt) and
// records what was played, for tests and --headless runs.
#include "platform/audio/audio_server_headless.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

bool AudioServerHeadless::Init() {
  plays_.clear();
  last_mix_.clear();
  time_ = 0.0;
  frame_carry_ = 0.0;
  last_peak_ = 0.0f;
  return true;
}

void AudioServerHeadless::Shutdown() {
  mixer_.StopAll();
  Update(static_cast<double>(Mixer::kRampFrames) / kAudioSampleRate);  // let the fades end
  last_mix_.clear();
  last_peak_ = 0.0f;
}

VoiceId AudioServerHeadless::Play(const VoiceDesc& desc) {
  const VoiceId id = mixer_.Play(desc);
  PlayRecord r;
  r.source = desc.source;
  r.clip = desc.clip ? desc.clip->name : std::string();
  r.time = time_;
  r.volume = desc.volume;
  r.pitch = desc.pitch;
  r.muted = desc.muted;
  r.loop = desc.loop;
  r.id = id;
  plays_.push_back(std::move(r));
  return id;
}

void AudioServerHeadless::Update(double dt) {
  if (!(dt > 0.0)) {
    mixer_.Collect();
    return;
  }
  time_ += dt;
  const double exact = dt * kAudioSampleRate + frame_carry_;
  const double whole = std::floor(exact);
  frame_carry_ = exact - whole;
  const auto frames = static_cast<std::size_t>(whole);

  last_mix_.resize(frames * 2);
  for (std::size_t done = 0; done < frames;) {
    mixer_.Collect();  // flushes commands held back by a full ring
    const std::size_t n = std::min<std::size_t>(Mixer::kBlockFrames, frames - done);
    mixer_.Render(last_mix_.data() + 2 * done, static_cast<int>(n));
    done += n;
  }
  last_peak_ = 0.0f;
  for (float s : last_mix_) last_peak_ = std::max(last_peak_, std::fabs(s));
  peak_since_reset_ = std::max(peak_since_reset_, last_peak_);
  mixer_.Collect();
}

}  // namespace engine
