// One frame of the pop-it board, headless, while every one of its bubbles is
// popping at once: 36 pop tweens, 36 per-frame shape writes with welded
// normals, the pointer ray and physics, and the clicks mixed by the headless
// audio server. For comparison, a frame of the board at rest.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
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
#include "platform/log/log.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_63/poppop.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A headless engine with the shell's managers under a surviving boot object, as the app has them.
struct Harness {
  std::string dir;
  std::unique_ptr<engine::Engine> eng;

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
};

void BM_PopItFrameAllBubblesPopping(benchmark::State& state) {
  Harness h(63);
  auto bubbles = h.eng->world().FindObjectsOfType<Game_63::Poppop>();
  // Back to rest at once and popped again from the front: every bubble tweens for 0.25 s.
  auto pop_all = [&] {
    for (Game_63::Poppop* p : bubbles) {
      p->OnReset();
      p->OnEnter({});
    }
  };
  pop_all();
  for (auto _ : state) {
    if (!bubbles.front()->is_change()) {
      state.PauseTiming();
      pop_all();
      state.ResumeTiming();
    }
    h.eng->Tick(kFrame);
  }
  state.counters["bubbles"] = static_cast<double>(bubbles.size());
}
BENCHMARK(BM_PopItFrameAllBubblesPopping)->Unit(benchmark::kMicrosecond);

void BM_PopItFrameAtRest(benchmark::State& state) {
  Harness h(63);
  for (auto _ : state) h.eng->Tick(kFrame);
}
BENCHMARK(BM_PopItFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
