// Toy benchmark harness: a throwaway data folder, the shell's managers that
// toys rely on (data store, settings, shared sound source) under a boot
// object kept across loads, and a headless engine with a toy scene loaded.
//
//   bench_support::ToyHarness h(63);      // headless audio and physics
//   for (auto _ : state) h.eng->Tick(bench_support::kFrame);
#pragma once

#include "platform/engine/engine.hpp"
#include "platform/input/input_state.hpp"

#include <memory>
#include <string>

namespace bench_support {

inline constexpr float kFrame = 1.0f / 60.0f;

/// A fresh data folder under the temp directory, made the engine's data folder (preferences reloaded); removed on destruction.
class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  /// The folder's path (empty if it could not be made).
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Adds the shell's managers under a "Boot" object that survives scene loads, as the app's boot has them.
void BuildToyShellManagers(engine::Engine& eng);

/// Loads the registered scene `index` and runs its first frame.
void LoadToy(engine::Engine& eng, int index);

/// A headless engine (headless audio, physics) in a temp data folder, with the shell's managers and the toy
/// `scene` loaded; the pointer and touches are whatever `input` holds.
struct ToyHarness {
  explicit ToyHarness(int scene);
  ~ToyHarness();

  TempDataDir data_dir;
  std::unique_ptr<engine::Engine> eng;
  engine::InputState input;
};

}  // namespace bench_support
