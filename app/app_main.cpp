#include "app/app_main.hpp"

#include "app/app_options.hpp"
#include "app/app_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/device/local_notifications.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/prefs/data_dir_lock.hpp"
#include "platform/random/random.hpp"
#include "platform/sounds/sound_library.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace plumora {

int AppMain(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "plumora: %s\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s", UsageText().c_str());
    return 0;
  }
  if (!options->export_sounds_dir.empty()) {
    if (!engine::sounds::ExportAll(options->export_sounds_dir, &error)) {
      std::fprintf(stderr, "plumora: --export-sounds: %s\n", error.c_str());
      return 1;
    }
    std::printf("%zu sounds written to %s\n", engine::sounds::Names().size(), options->export_sounds_dir.c_str());
    return 0;
  }
  engine::Random::InitState(options->seed ? *options->seed : engine::Random::SystemSeed());
  if (!options->data_dir.empty()) engine::DataDir::SetOverride(options->data_dir);
  engine::Log::Info("Data folder: " + engine::DataDir::Path());
  if (options->deliver_notifications) return engine::device::DeliverNotificationsNow();
  engine::DataDirLock lock;
  if (!lock.Acquire(engine::DataDir::Path(), &error)) {
    std::fprintf(stderr, "plumora: %s\n", error.c_str());
    return 1;
  }
  AppRunner runner(std::move(*options));
  return runner.Run();
}

}  // namespace plumora
