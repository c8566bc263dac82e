// Toy benchmark harness: temp data folder, boot managers, headless engine.
#include "benchmarks/support/toy_harness.hpp"

#include "core/data/data_api_controller.hpp"
#include "core/data/data_base_model.hpp"
#include "core/design_pattern/data_trigger.hpp"
#include "core/settings/game_setting_mgr.hpp"
#include "core/settings/sound_base.hpp"
#include "platform/audio/audio_server_headless.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/world.hpp"
#include "platform/sounds/sound_library.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace bench_support {

TempDataDir::TempDataDir() {
  engine::Log::SetEcho(false);  // benchmarks print only their results
  // A throwaway folder: the settings document must not touch the user's.
  std::string tmpl = (std::filesystem::temp_directory_path() / "plumora-bench-XXXXXX").string();
  // mkdtemp replaces the X's in place, hence the writable buffer; on failure it returns null and
  // path_ stays empty.
  if (mkdtemp(tmpl.data())) path_ = tmpl;
  // The override has to be set before the reload, or the preferences would be read from the
  // previous folder.
  engine::DataDir::SetOverride(path_);
  engine::Preferences::Reload();
  DataTrigger::Clear();
}

TempDataDir::~TempDataDir() {
  DataTrigger::Clear();
  engine::DataDir::SetOverride("");
  std::error_code ec;
  // The error_code overload reports a failed removal instead of throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void BuildToyShellManagers(engine::Engine& eng) {
  engine::GameObject* boot = engine::GameObject::Create("Boot");
  // Kept across loads because LoadToy loads its scene after the managers are built.
  eng.world().DontDestroyOnLoad(boot);
  auto* model = boot->AddComponent<DataBaseModel>();
  auto* api = boot->AddComponent<DataAPIController>();
  api->model = model;
  api->InitData();
  boot->AddComponent<GameSettingMgr>()->Initilize();
  engine::GameObject* snd = engine::GameObject::Create("SoundBase", boot->transform());
  // The object expression is evaluated before the argument, so SoundBase is added first, then the
  // AudioSource it is given.
  snd->AddComponent<SoundBase>()->SetAudioSource(snd->AddComponent<engine::AudioSource>());
}

// Expects BuildToyShellManagers to have run on this engine, since toys rely on those managers.
void LoadToy(engine::Engine& eng, int index) {
  eng.world().LoadSceneImmediate(index);
  eng.Tick(kFrame);
}

// The data_dir member is constructed before this body runs, so the managers already start in the
// temp folder.
ToyHarness::ToyHarness(int scene) {
  eng = std::make_unique<engine::Engine>();
  eng->AddSystem<engine::AudioSystem>(std::make_unique<engine::AudioServerHeadless>());
  eng->AddSystem<engine::PhysicsSystem>();
  // Captures this and reads input at each call, so a benchmark can change input between ticks.
  eng->SetInputSource([this] { return input; });
  BuildToyShellManagers(*eng);
  LoadToy(*eng, scene);
  engine::sounds::AwaitRenders();  // the toy's sounds, rendered on workers, are there before anything is timed
}

// Members die in reverse order, which would destroy input before eng, whose input source refers to
// it. Resetting here ends the engine while input and the data folder still exist.
ToyHarness::~ToyHarness() { eng.reset(); }

}  // namespace bench_support
