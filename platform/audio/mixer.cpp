// Mixer implementation.
//
// Design notes:
// - Main and audio sides share no lock. The main thread writes fixed-size
//   commands into a single-producer/single-consumer ring; when the ring is
//   full they wait in a main-side overflow list that is flushed on the next
//   call (so nothing is dropped and the audio side never waits).
// - The audio side only ever sees raw clip pointers. The main side keeps the
//   shared_ptr of every slot until the audio side has published that the
//   voice ended, so a clip is never freed (deallocated) on the audio thread.
// - A slot is reused only after the audio side ended its voice; generations
//   grow on every reuse, so an old VoiceId never aliases a new voice.
// - Gains move by linear ramps (2 ms on start, 5 ms otherwise). A paused voice
//   keeps advancing during its fade-out, then holds; a muted voice (or one at
//   volume 0) keeps advancing without being summed.
// - Resampling is linear interpolation at pos + j * pitch; loops wrap the
//   read position (fraction kept) and interpolate across the seam into the
//   clip's first frame, so a loop has no jump and no ramp.
// - A voice of a clip still being rendered waits, silent and at its start,
//   until the clip reads ready, then fades in as any new voice does. Float
//   and 16-bit clips mix through the same template.
// - The limiter has an instant attack (the gain drops on the very frame a
//   peak arrives, so no frame ever leaves above the threshold), a 20 ms hold
//   and a 150 ms release. No look-ahead: it would add latency, and the gain
//   step at a loud onset is masked by that onset.
#include "platform/audio/mixer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/log/log.hpp"

namespace engine {
namespace {

constexpr float kMinPitch = 1.0f / 64.0f;
constexpr float kMaxPitch = 16.0f;
constexpr int kLimiterHoldFrames = kAudioSampleRate / 50;  // 20 ms
const float kLimiterRelease = std::exp(-1.0f / (0.150f * kAudioSampleRate));

float ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float ClampPitch(float p) { return std::isfinite(p) ? std::clamp(p, kMinPitch, kMaxPitch) : 1.0f; }

std::int64_t NowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

Mixer::Mixer() : ring_(new Command[kRingSize]), status_(new Status[kMaxVoices]) {
  free_slots_.reserve(kMaxVoices);
  for (int i = kMaxVoices - 1; i >= 0; --i) free_slots_.push_back(static_cast<std::uint32_t>(i));
}

Mixer::~Mixer() = default;

// ---------------------------------------------------------------------------
// Main thread
// ---------------------------------------------------------------------------

bool Mixer::TryPushRing(const Command& c) {
  const std::uint32_t head = ring_head_.load(std::memory_order_relaxed);
  const std::uint32_t tail = ring_tail_.load(std::memory_order_acquire);
  if (head - tail >= kRingSize) return false;
  ring_[head & (kRingSize - 1)] = c;
  ring_head_.store(head + 1, std::memory_order_release);
  return true;
}

void Mixer::Push(const Command& c) {
  if (!overflow_.empty()) Collect();
  if (!overflow_.empty() || !TryPushRing(c)) overflow_.push_back(c);
}

const Mixer::MainSlot* Mixer::LiveSlot(VoiceId id) const {
  if (!id.valid() || id.index >= static_cast<std::uint32_t>(kMaxVoices)) return nullptr;
  const MainSlot& s = slots_[id.index];
  if (s.generation != id.generation || s.state != SlotState::kLive) return nullptr;
  if (status_[id.index].ended.load(std::memory_order_acquire) == id.generation) return nullptr;
  return &s;
}

Mixer::MainSlot* Mixer::LiveSlot(VoiceId id) {
  return const_cast<MainSlot*>(static_cast<const Mixer*>(this)->LiveSlot(id));
}

void Mixer::Send(VoiceId id, CommandType type, float value, bool flag) {
  Command c;
  c.type = type;
  c.slot = id.index;
  c.generation = id.generation;
  c.value = value;
  c.flag = flag;
  Push(c);
}

VoiceId Mixer::Play(const VoiceDesc& desc) {
  const AudioClip* clip = desc.clip.get();
  if (!clip || (clip->ready() && ((clip->channels != 1 && clip->channels != 2) || clip->frames() == 0))) return {};
  if (free_slots_.empty()) Collect();
  if (free_slots_.empty()) {
    if (!warned_full_) Log::Warning("audio: all voices in use, Play ignored (logged once)");
    warned_full_ = true;
    return {};
  }
  const std::uint32_t index = free_slots_.back();
  free_slots_.pop_back();
  MainSlot& s = slots_[index];
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.state = SlotState::kLive;
  s.paused = desc.paused;
  s.clip = desc.clip;

  Command c;
  c.type = CommandType::kStart;
  c.slot = index;
  c.generation = s.generation;
  c.value = ClampVolume(desc.volume);
  c.pitch = ClampPitch(desc.pitch);
  c.flag = desc.muted;
  c.paused = desc.paused;
  c.loop = desc.loop;
  c.clip = clip;
  Push(c);
  return {index, s.generation};
}

void Mixer::SetVolume(VoiceId id, float volume) {
  if (LiveSlot(id)) Send(id, CommandType::kVolume, ClampVolume(volume), false);
}

void Mixer::SetPitch(VoiceId id, float pitch) {
  if (LiveSlot(id)) Send(id, CommandType::kPitch, ClampPitch(pitch), false);
}

void Mixer::SetMuted(VoiceId id, bool muted) {
  if (LiveSlot(id)) Send(id, CommandType::kMuted, 0.0f, muted);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
  if (LiveSlot(id)) Send(id, CommandType::kLoop, 0.0f, loop);
}

void Mixer::Pause(VoiceId id) {
  MainSlot* s = LiveSlot(id);
  if (!s || s->paused) return;
  s->paused = true;
  Send(id, CommandType::kPause, 0.0f, false);
}

void Mixer::Resume(VoiceId id) {
  MainSlot* s = LiveSlot(id);
  if (!s || !s->paused) return;
  s->paused = false;
  Send(id, CommandType::kResume, 0.0f, false);
}

void Mixer::Stop(VoiceId id) {
  MainSlot* s = LiveSlot(id);
  if (!s) return;
  s->state = SlotState::kStopped;
  Send(id, CommandType::kStop, 0.0f, false);
}

void Mixer::StopAll() {
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kMaxVoices); ++i) {
    if (slots_[i].state == SlotState::kLive) Stop({i, slots_[i].generation});
  }
}

bool Mixer::IsPlaying(VoiceId id) const {
  const MainSlot* s = LiveSlot(id);
  return s && !s->paused;
}

bool Mixer::IsPaused(VoiceId id) const {
  const MainSlot* s = LiveSlot(id);
  return s && s->paused;
}

double Mixer::Position(VoiceId id) const {
  if (!LiveSlot(id)) return 0.0;
  const Status& st = status_[id.index];
  if (st.started.load(std::memory_order_acquire) != id.generation) return 0.0;
  return st.pos.load(std::memory_order_relaxed) / kAudioSampleRate;
}

std::int64_t Mixer::StartNanos(VoiceId id) const {
  if (!id.valid() || id.index >= static_cast<std::uint32_t>(kMaxVoices)) return 0;
  const Status& st = status_[id.index];
  if (st.started.load(std::memory_order_acquire) != id.generation) return 0;
  return st.start_ns.load(std::memory_order_relaxed);
}

void Mixer::SetListenerVolume(float volume) {
  listener_volume_ = ClampVolume(volume);
  Command c;
  c.type = CommandType::kListener;
  c.value = listener_volume_;
  Push(c);
}

void Mixer::Collect() {
  std::size_t moved = 0;
  while (moved < overflow_.size() && TryPushRing(overflow_[moved])) ++moved;
  overflow_.erase(overflow_.begin(), overflow_.begin() + static_cast<std::ptrdiff_t>(moved));

  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kMaxVoices); ++i) {
    MainSlot& s = slots_[i];
    if (s.state == SlotState::kFree) continue;
    if (status_[i].ended.load(std::memory_order_acquire) != s.generation) continue;
    s.state = SlotState::kFree;
    s.paused = false;
    s.clip.reset();
    free_slots_.push_back(i);
  }
}

// ---------------------------------------------------------------------------
// Audio thread
// ---------------------------------------------------------------------------

void Mixer::Retarget(Voice& v, int ramp_frames) {
  v.target = (v.stopping || v.paused || v.muted) ? 0.0f : v.volume;
  if (v.target == v.gain) {
    v.ramp_left = 0;
    return;
  }
  v.ramp_left = ramp_frames;
  v.ramp_step = (v.target - v.gain) / static_cast<float>(ramp_frames);
}

void Mixer::Apply(const Command& c, std::int64_t now_ns) {
  if (c.type == CommandType::kListener) {
    listener_target_ = c.value;
    listener_ramp_left_ = kRampFrames;
    listener_step_ = (listener_target_ - listener_gain_) / static_cast<float>(kRampFrames);
    return;
  }
  Voice& v = voices_[c.slot];
  if (c.type == CommandType::kStart) {
    if (v.active) EndVoice(static_cast<int>(c.slot));  // cannot happen: slots are reused after end
    v = Voice{};
    v.generation = c.generation;
    v.clip = c.clip;
    v.waiting = !c.clip->ready();
    if (!v.waiting) Bind(v);
    v.pitch = c.pitch;
    v.volume = c.value;
    v.muted = c.flag;
    v.paused = c.paused;
    v.loop = c.loop;
    v.active = true;
    v.list_index = active_count_;
    active_[static_cast<std::size_t>(active_count_++)] = static_cast<std::uint16_t>(c.slot);
    Retarget(v, kStartRampFrames);
    Status& st = status_[c.slot];
    st.pos.store(0.0, std::memory_order_relaxed);
    st.start_ns.store(now_ns, std::memory_order_relaxed);
    st.started.store(c.generation, std::memory_order_release);
    return;
  }
  if (!v.active || v.generation != c.generation) return;
  switch (c.type) {
    case CommandType::kVolume: v.volume = c.value; break;
    case CommandType::kPitch: v.pitch = c.value; return;
    case CommandType::kMuted: v.muted = c.flag; break;
    case CommandType::kLoop: v.loop = c.flag; return;
    case CommandType::kPause: v.paused = true; break;
    case CommandType::kResume: v.paused = false; break;
    case CommandType::kStop: v.stopping = true; break;
    default: return;
  }
  Retarget(v, kRampFrames);
}

void Mixer::EndVoice(int slot) {
  Voice& v = voices_[static_cast<std::size_t>(slot)];
  if (!v.active) return;
  v.active = false;
  const int last = --active_count_;
  const std::uint16_t moved = active_[static_cast<std::size_t>(last)];
  active_[static_cast<std::size_t>(v.list_index)] = moved;
  voices_[moved].list_index = v.list_index;
  Status& st = status_[static_cast<std::size_t>(slot)];
  st.pos.store(std::min(v.pos, static_cast<double>(v.frames)), std::memory_order_relaxed);
  st.ended.store(v.generation, std::memory_order_release);
}

// Mixes frames until the next event: the end of a gain ramp or the last frame
// of the clip (whose right neighbour is the loop seam or silence). Returns the
// number of frames mixed (>= 1) or 0 when a one-shot has run out.
template <int Channels, class Sample>
int Mixer::MixSegment(Voice& v, float* acc, int frames) {
  const int last = v.frames - 1;
  if (v.pos >= v.frames) {
    if (!v.loop) return 0;
    v.pos = std::fmod(v.pos, static_cast<double>(v.frames));
  }
  const Sample* d = static_cast<const Sample*>(v.data);
  // 16-bit samples reach float through the gain.
  constexpr float unit = std::is_same_v<Sample, float> ? 1.0f : 1.0f / kPcm16Scale;
  int k;
  if (v.pos < last) {
    const double span = std::ceil((last - v.pos) / v.pitch);
    k = static_cast<int>(std::min<double>(span, frames));
    k = std::max(k, 1);
  } else {
    k = 1;
  }
  if (v.ramp_left > 0) k = std::min(k, v.ramp_left);

  const double p0 = v.pos;
  const double pitch = v.pitch;
  float gain = v.gain;
  const bool ramping = v.ramp_left > 0;
  const float step = v.ramp_step;

  if (v.pos < last) {
    for (int j = 0; j < k; ++j) {
      const double p = p0 + j * pitch;
      int i = static_cast<int>(p);
      if (i > last - 1) i = last - 1;  // guards rounding at the segment's end
      const float f = std::min(1.0f, static_cast<float>(p - i));
      if (ramping) gain += step;
      const Sample* a = d + i * Channels;
      const float g = gain * unit;
      if constexpr (Channels == 1) {
        const float s = (a[0] + (static_cast<float>(a[1]) - a[0]) * f) * g;
        acc[2 * j] += s;
        acc[2 * j + 1] += s;
      } else {
        acc[2 * j] += (a[0] + (static_cast<float>(a[2]) - a[0]) * f) * g;
        acc[2 * j + 1] += (a[1] + (static_cast<float>(a[3]) - a[1]) * f) * g;
      }
    }
  } else {
    // The last frame: interpolate towards the loop start or towards silence.
    const float f = static_cast<float>(p0 - last);
    if (ramping) gain += step;
    const Sample* a = d + last * Channels;
    const Sample* b = d;  // first frame, used when looping
    const float g = gain * unit;
    if constexpr (Channels == 1) {
      const float next = v.loop ? b[0] : 0.0f;
      const float s = (a[0] + (next - a[0]) * f) * g;
      acc[0] += s;
      acc[1] += s;
    } else {
      const float nl = v.loop ? b[0] : 0.0f;
      const float nr = v.loop ? b[1] : 0.0f;
      acc[0] += (a[0] + (nl - a[0]) * f) * g;
      acc[1] += (a[1] + (nr - a[1]) * f) * g;
    }
  }

  v.pos = p0 + k * pitch;
  if (ramping) {
    v.ramp_left -= k;
    v.gain = v.ramp_left == 0 ? v.target : gain;
  }
  if (v.pos >= v.frames && v.loop) v.pos = std::fmod(v.pos, static_cast<double>(v.frames));
  return k;
}

void Mixer::Bind(Voice& v) {
  v.waiting = false;
  v.frames = v.clip->frames();
  v.channels = v.clip->channels;
  v.wide = v.clip->pcm16.empty();
  v.data = v.wide ? static_cast<const void*>(v.clip->samples.data()) : v.clip->pcm16.data();
}

void Mixer::MixVoice(int slot, float* acc, int frames) {
  Voice& v = voices_[static_cast<std::size_t>(slot)];
  if (v.waiting) {
    if (v.stopping) {
      EndVoice(slot);
      return;
    }
    if (!v.clip->ready()) return;  // its samples are still being rendered
    Bind(v);
  }
  int done = 0;
  while (done < frames) {
    if (v.ramp_left == 0 && v.gain == 0.0f) {
      if (v.stopping) {
        EndVoice(slot);
        return;
      }
      if (v.paused) return;  // holds its position
      // Muted or at volume 0: advance without summing.
      v.pos += v.pitch * (frames - done);
      if (v.pos >= v.frames) {
        if (!v.loop) {
          EndVoice(slot);
          return;
        }
        v.pos = std::fmod(v.pos, static_cast<double>(v.frames));
      }
      return;
    }
    const int left = frames - done;
    float* at = acc + 2 * done;
    const int k = v.channels == 2 ? (v.wide ? MixSegment<2, float>(v, at, left) : MixSegment<2, std::int16_t>(v, at, left))
                                  : (v.wide ? MixSegment<1, float>(v, at, left) : MixSegment<1, std::int16_t>(v, at, left));
    if (k == 0) {
      EndVoice(slot);
      return;
    }
    done += k;
  }
  if (!v.loop && v.pos >= v.frames) EndVoice(slot);
}

void Mixer::Limit(const float* acc, float* out, int frames) {
  for (int j = 0; j < frames; ++j) {
    if (listener_ramp_left_ > 0) {
      listener_gain_ += listener_step_;
      if (--listener_ramp_left_ == 0) listener_gain_ = listener_target_;
    }
    const float l = acc[2 * j] * listener_gain_;
    const float r = acc[2 * j + 1] * listener_gain_;
    const float peak = std::max(std::fabs(l), std::fabs(r));
    if (peak >= limiter_env_) {
      limiter_env_ = peak;
      limiter_hold_ = kLimiterHoldFrames;
    } else if (limiter_hold_ > 0) {
      --limiter_hold_;
    } else {
      limiter_env_ *= kLimiterRelease;
      if (limiter_env_ < 1e-6f) limiter_env_ = 0.0f;  // no denormals in long silences
    }
    const float g = limiter_env_ > kLimiterThreshold ? kLimiterThreshold / limiter_env_ : 1.0f;
    out[2 * j] = l * g;
    out[2 * j + 1] = r * g;
  }
}

void Mixer::Render(float* out, int frames) {
  const std::int64_t now_ns = NowNanos();
  const std::uint32_t head = ring_head_.load(std::memory_order_acquire);
  std::uint32_t tail = ring_tail_.load(std::memory_order_relaxed);
  while (tail != head) {
    Apply(ring_[tail & (kRingSize - 1)], now_ns);
    ++tail;
  }
  ring_tail_.store(tail, std::memory_order_release);

  int offset = 0;
  while (offset < frames) {
    const int n = std::min(kBlockFrames, frames - offset);
    std::memset(acc_.data(), 0, sizeof(float) * 2 * static_cast<std::size_t>(n));
    for (int a = active_count_ - 1; a >= 0; --a) MixVoice(active_[static_cast<std::size_t>(a)], acc_.data(), n);
    Limit(acc_.data(), out + 2 * offset, n);
    offset += n;
  }
  for (int a = 0; a < active_count_; ++a) {
    const std::uint16_t slot = active_[static_cast<std::size_t>(a)];
    status_[slot].pos.store(voices_[slot].pos, std::memory_order_relaxed);
  }
  const float* begin = out;
  const float* end = out + 2 * static_cast<std::ptrdiff_t>(frames);
  const bool audible = std::any_of(begin, end, [](float s) { return s != 0.0f; });
  if (audible) {
    const std::int64_t done_ns = NowNanos();
    if (!was_audible_) onset_ns_.store(done_ns, std::memory_order_release);
    sound_ns_.store(done_ns, std::memory_order_release);
  }
  was_audible_ = audible;
  audible_.store(audible, std::memory_order_release);
}

}  // namespace engine
