// Tap-to-sound on the switch board: from the timestamp of a pointer-down
// input event to the audio callback that mixes the first sample of the click
// it causes. The real engine runs the real switch board scene in real time
// at 60 frames per second with the SDL audio backend (the device when one
// opens, else SDL's dummy driver). A scripted press lands at a random moment
// between two frames, as a finger does; the next frame reads it, the
// controller's ray finds the 3D switch, the switch's flip clicks through
// SoundBase, and the mixer's StartNanos tells when that voice first went out.
//
// Reported: event_to_sound (what a user feels: includes the wait for the next
// frame), frame_to_sound (from the start of the frame that read the press:
// the engine and audio path alone), and the device buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/app_targets.hpp"
#include "benchmarks/support/toy_harness.hpp"
#include "platform/audio/audio_server_sdl.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_10/switch_button_3d.hpp"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t Nanos(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// Forwards every call to the SDL server and remembers the last voice started.
class RecordingServer final : public engine::AudioServer {
 public:
  explicit RecordingServer(engine::AudioServerSdl* inner) : inner_(inner) {}
  bool Init() override { return inner_->Init(); }
  void Shutdown() override { inner_->Shutdown(); }
  engine::AudioBackend backend() const override { return inner_->backend(); }
  const char* Name() const override { return inner_->Name(); }
  engine::VoiceId Play(const engine::VoiceDesc& desc) override {
    last_ = inner_->Play(desc);
    ++plays_;
    return last_;
  }
  void SetVolume(engine::VoiceId id, float v) override { inner_->SetVolume(id, v); }
  void SetPitch(engine::VoiceId id, float p) override { inner_->SetPitch(id, p); }
  void SetMuted(engine::VoiceId id, bool m) override { inner_->SetMuted(id, m); }
  void SetLoop(engine::VoiceId id, bool l) override { inner_->SetLoop(id, l); }
  void Pause(engine::VoiceId id) override { inner_->Pause(id); }
  void Resume(engine::VoiceId id) override { inner_->Resume(id); }
  void Stop(engine::VoiceId id) override { inner_->Stop(id); }
  void StopAll() override { inner_->StopAll(); }
  bool IsPlaying(engine::VoiceId id) const override { return inner_->IsPlaying(id); }
  bool IsPaused(engine::VoiceId id) const override { return inner_->IsPaused(id); }
  double Position(engine::VoiceId id) const override { return inner_->Position(id); }
  void SetListenerVolume(float v) override { inner_->SetListenerVolume(v); }
  float ListenerVolume() const override { return inner_->ListenerVolume(); }
  void Update(double dt) override { inner_->Update(dt); }

  engine::VoiceId last() const { return last_; }
  int plays() const { return plays_; }

 private:
  engine::AudioServerSdl* inner_;
  engine::VoiceId last_;
  int plays_ = 0;
};

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

double Mean(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()); }

void BM_SwitchTapToSound(benchmark::State& state) {
  const bench_support::TempDataDir data_dir;

  auto sdl = std::make_unique<engine::AudioServerSdl>();
  sdl->Init();
  if (!sdl->has_device() && !std::getenv("SDL_AUDIODRIVER")) {
    sdl->Shutdown();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl = std::make_unique<engine::AudioServerSdl>();
    sdl->Init();
  }
  if (!sdl->has_device()) {
    state.SkipWithError("no SDL audio device, not even the dummy driver");
    return;
  }
  engine::AudioServerSdl* device = sdl.get();

  {
    auto engine = std::make_unique<engine::Engine>();
    engine->AddSystem<engine::AudioSystem>(std::make_unique<RecordingServer>(device));
    plumora::InstallEngineSystems(*engine);
    auto* server = static_cast<RecordingServer*>(&engine->GetSystem<engine::AudioSystem>()->server());

    engine::InputState input;
    engine->SetInputSource([&input] { return input; });

    bench_support::BuildToyShellManagers(*engine);
    bench_support::LoadToy(*engine, 10);

    // Every 3D switch, pressed in turn: each has finished its 0.1 s flip before its next press.
    std::vector<engine::Vec2> targets;
    for (auto* sw : engine->world().FindObjectsOfType<Game_10::SwitchButton3D>()) {
      engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(sw->transform()->position());
      targets.push_back({p.x, p.y});
    }
    if (targets.empty()) {
      state.SkipWithError("the switch board scene has no 3D switch");
      return;
    }

    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    std::mt19937 rng(10);
    std::uniform_real_distribution<double> phase(0.0, 1.0);
    std::vector<double> event_ms, frame_ms;
    auto next_frame = Clock::now();
    auto last = next_frame;
    auto tick = [&] {
      next_frame += period;
      std::this_thread::sleep_until(next_frame);
      auto now = Clock::now();
      engine->Tick(std::chrono::duration<float>(now - last).count());
      last = now;
      return now;
    };
    size_t turn = 0;
    bool missed = false;

    for (auto _ : state) {
      // The finger lands somewhere inside the interval before the next frame, which reads it.
      std::this_thread::sleep_until(next_frame + std::chrono::duration_cast<Clock::duration>(period * phase(rng)));
      const auto event_at = Clock::now();
      input.pointer_down = true;
      input.pointer_position = targets[turn++ % targets.size()];
      input.event_time = std::chrono::duration<double>(event_at.time_since_epoch()).count();
      const int plays_before = server->plays();
      const auto frame_at = tick();
      if (server->plays() == plays_before) {
        missed = true;
        break;
      }
      const engine::VoiceId voice = server->last();
      std::int64_t started = 0;
      while ((started = device->mixer().StartNanos(voice)) == 0) std::this_thread::yield();
      const double from_event = std::max<std::int64_t>(0, started - Nanos(event_at)) * 1e-6;
      state.SetIterationTime(from_event * 1e-3);
      event_ms.push_back(from_event);
      frame_ms.push_back(std::max<std::int64_t>(0, started - Nanos(frame_at)) * 1e-6);
      input.pointer_down = false;
      tick();  // release
      tick();  // idle
    }

    if (missed) {
      state.SkipWithError("a press played no sound");
    } else if (!event_ms.empty()) {
      state.counters["event_to_sound_mean_ms"] = Mean(event_ms);
      state.counters["event_to_sound_p99_ms"] = Percentile(event_ms, 0.99);
      state.counters["event_to_sound_max_ms"] = *std::max_element(event_ms.begin(), event_ms.end());
      state.counters["frame_to_sound_mean_ms"] = Mean(frame_ms);
      state.counters["frame_to_sound_p99_ms"] = Percentile(frame_ms, 0.99);
      state.counters["buffer_frames"] = device->buffer_frames();
      state.counters["buffer_ms"] = 1000.0 * device->buffer_frames() / engine::kAudioSampleRate;
      state.SetLabel("driver=" + device->driver());
    }
    engine.reset();  // the world goes before the device
  }
  sdl->Shutdown();
}
BENCHMARK(BM_SwitchTapToSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(240);

}  // namespace
