/*
 * Gives each engine test its own data folder, reloaded preferences, a fixed random seed and a
 * headless engine. SetUp points the data directory at the new folder before it reloads the
 * preferences, so that they come from there. TearDown destroys the engine first and the folder
 * last.
 */
#include "support/engine_fixture.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/physics_system_2d.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/random/random.hpp"

#include <cstdlib>
#include <filesystem>

namespace testing_support {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "plumora-test-XXXXXX").string();
  // `mkdtemp` fills in the X characters in place, so it needs the writable buffer of `tmpl`. It
  // returns null on failure, and the path then keeps the unfilled template.
  char* made = mkdtemp(tmpl.data());
  path_ = made ? made : tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
  engine::Log::SetEcho(false);
  data_dir_ = std::make_unique<TempDir>();
  engine::DataDir::SetOverride(data_dir_->path());
  engine::Preferences::Reload();
  engine::Random::InitState(1234);
  log_ = std::make_unique<engine::LogCapture>();
  engine::AudioListener::SetVolume(1.0f);  // app-wide: a test must not inherit another's
  engine_ = std::make_unique<engine::Engine>();
  auto server = std::make_unique<engine::AudioServerHeadless>();
  // Taken before the move gives the server away; this pointer does not own it.
  audio_ = server.get();
  engine_->AddSystem<engine::AudioSystem>(std::move(server));
  engine_->AddSystem<engine::PhysicsSystem>();
  engine_->AddSystem<engine::PhysicsSystem2D>();
}

void EngineTest::TearDown() {
  engine_.reset();
  log_.reset();
  engine::Preferences::Reload();
  engine::DataDir::SetOverride("");
  data_dir_.reset();
}

}  // namespace testing_support
