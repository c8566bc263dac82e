/*
 * Turns the command line into a single job and an exit status; its own exits give 0 for success, 1
 * for a job that failed and 2 for arguments that could not be parsed. Help, version and the
 * exports return before the random generator or the data folder is touched. A normal run seeds the
 * generator, settles the data folder, takes its lock and hands the options to AppRunner, whose
 * status it returns.
 */
#include "app/app_main.hpp"

#include "app/app_options.hpp"
#include "app/app_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/device/local_notifications.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/render/png_writer.hpp"
#include "platform/prefs/data_dir_lock.hpp"
#include "platform/random/random.hpp"
#include "platform/sounds/sound_library.hpp"
#include "shell/boot/app_icon.hpp"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace plumora {
namespace {

/// Writes the icon at the usual hicolor sizes as DIR/NxN/apps/<app id>.png.
int ExportIcons(const std::string& dir) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error, path = folder + "/" PLUMORA_APP_ID ".png";
    if (ec) error = ec.message();
    // The error text decides the outcome: a folder that could not be made skips the write, and the
    // first failure ends the export with the smaller sizes already on disk.
    if (error.empty()) engine::WritePng(shell_ui::PaintAppIcon(size), path, &error);
    if (!error.empty()) {
      std::fprintf(stderr, "plumora: --export-icons: %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int AppMain(int argc, char** argv) {
  // A file-size limit must not kill the app mid-write: writes then fail with EFBIG and are logged.
  std::signal(SIGXFSZ, SIG_IGN);
  // A stop request from the first moment on ends through the quit path.
  AppRunner::CatchStopSignals();
  // Skips the program name; argc must be at least 1, or the range would run backwards.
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
  if (options->version) {
    std::printf("%s\n", VersionText().c_str());
    return 0;
  }
  if (!options->export_icons_dir.empty()) return ExportIcons(options->export_icons_dir);
  if (!options->export_sounds_dir.empty()) {
    if (!engine::sounds::ExportAll(options->export_sounds_dir, &error)) {
      std::fprintf(stderr, "plumora: --export-sounds: %s\n", error.c_str());
      return 1;
    }
    std::printf("%zu sounds written to %s\n", engine::sounds::Names().size(), options->export_sounds_dir.c_str());
    return 0;
  }
  // Tests whether a seed was given, not its value, so --seed 0 counts as a seed.
  engine::Random::InitState(options->seed ? *options->seed : engine::Random::SystemSeed());
  // Must come before the Path() calls below, which name the folder to clean and to lock.
  if (!options->data_dir.empty()) engine::DataDir::SetOverride(options->data_dir);
  engine::Log::Info("Data folder: " + engine::DataDir::Path());
  engine::RemoveStaleTemporaries(engine::DataDir::Path());
  if (options->deliver_notifications) return engine::device::DeliverNotificationsNow();
  engine::DataDirLock lock;
  if (!lock.Acquire(engine::DataDir::Path(), &error)) {
    std::fprintf(stderr, "plumora: %s\n", error.c_str());
    return 1;
  }
  // Declared after the lock, so it is destroyed first and the lock object outlives the runner's
  // shutdown. The options are moved from here and must not be read afterwards.
  AppRunner runner(std::move(*options));
  return runner.Run();
}

}  // namespace plumora
