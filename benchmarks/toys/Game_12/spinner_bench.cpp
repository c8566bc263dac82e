// One frame of the spinner, headless: while it spins after a flick (the body
// turned every frame, its convex collider re-posed), and while a finger drags
// its arms round (ray cast on the press, the swept angle every frame).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "core/data/data_api_controller.hpp"
#include "core/data/data_base_model.hpp"
#include "core/design_pattern/data_trigger.hpp"
#include "core/settings/game_setting_mgr.hpp"
#include "core/settings/sound_base.hpp"
#include "platform/audio/audio_server_headless.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_12/spinner_controller.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPi = 3.14159265358979f;

// A headless engine with the shell's managers under a surviving boot object, as the app has them;
// the pointer is whatever `input` holds.
struct Harness {
  std::string dir;
  std::unique_ptr<engine::Engine> eng;
  engine::InputState input;

  explicit Harness(int scene) {
    engine::Log::SetEcho(false);
    dir = (std::filesystem::temp_directory_path() / ("plumora-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    engine::DataDir::SetOverride(dir);
    engine::Preferences::Reload();
    DataTrigger::Clear();
    eng = std::make_unique<engine::Engine>();
    eng->AddSystem<engine::AudioSystem>(std::make_unique<engine::AudioServerHeadless>());
    eng->AddSystem<engine::PhysicsSystem>();
    eng->SetInputSource([this] { return input; });
    engine::GameObject* boot = engine::GameObject::Create("Boot");
    eng->world().DontDestroyOnLoad(boot);
    auto* model = boot->AddComponent<DataBaseModel>();
    auto* api = boot->AddComponent<DataAPIController>();
    api->model = model;
    api->InitData();
    boot->AddComponent<GameSettingMgr>()->Initilize();
    engine::GameObject* snd = engine::GameObject::Create("SoundBase", boot->transform());
    snd->AddComponent<SoundBase>()->SetAudioSource(snd->AddComponent<engine::AudioSource>());
    eng->world().LoadSceneImmediate(scene);
    eng->Tick(kFrame);
  }
  ~Harness() {
    eng.reset();
    DataTrigger::Clear();
    engine::DataDir::SetOverride("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Screen pixel on a circle of `radius` round the spinner's centre.
  engine::Vec2 OnCircle(float radius, float degrees) {
    engine::Vec3 c = engine::Camera::main()->WorldToScreenPoint(eng->world().Find("Spinner")->transform()->position());
    float a = degrees * kPi / 180;
    return engine::Vec2(c.x, c.y) + radius * engine::Vec2(std::cos(a), std::sin(a));
  }
  // A 40 degree counter-clockwise flick over 12 frames.
  void Flick() {
    input.pointer_down = true;
    input.pointer_position = OnCircle(190, -30);
    eng->Tick(kFrame);
    for (int i = 1; i <= 12; ++i) {
      input.pointer_position = OnCircle(190, -30 + 40.0f * i / 12);
      eng->Tick(kFrame);
    }
    input.pointer_down = false;
    eng->Tick(kFrame);
  }
};

void BM_SpinnerFrameSpinning(benchmark::State& state) {
  Harness h(12);
  auto* spinner = h.eng->world().FindObjectOfType<Game_12::SpinnerController>();
  h.Flick();
  for (auto _ : state) {
    if (spinner->rotate_speed() < 10) {
      state.PauseTiming();
      h.Flick();
      state.ResumeTiming();
    }
    h.eng->Tick(kFrame);
  }
  state.counters["deg_per_frame"] = spinner->rotate_speed();
}
BENCHMARK(BM_SpinnerFrameSpinning)->Unit(benchmark::kMicrosecond);

void BM_SpinnerFrameDragging(benchmark::State& state) {
  Harness h(12);
  h.input.pointer_down = true;
  h.input.pointer_position = h.OnCircle(190, -30);
  h.eng->Tick(kFrame);
  float deg = -30;
  for (auto _ : state) {
    deg += 3;
    h.input.pointer_position = h.OnCircle(190, deg);
    h.eng->Tick(kFrame);
  }
}
BENCHMARK(BM_SpinnerFrameDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
