/*
 * Turns vibration requests into SDL haptic rumble and starts helper programs as child processes.
 * The constructor settles once whether a rumble device is usable, and Vibrate then reduces each
 * request to one length in milliseconds. It plays that length if there is a device and records it
 * in g_buzz either way, which LastBuzz hands out by value. OpenURL goes through SpawnDetached,
 * whose result only says whether the child started; a later failure is just logged.
 */
#include "platform/device/device_backend_desktop.hpp"

#include "platform/log/log.hpp"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine::device {
namespace {
Buzz g_buzz;

double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

struct DesktopDeviceBackend::Haptic {
  SDL_Haptic* device = nullptr;
};

DesktopDeviceBackend::DesktopDeviceBackend() : haptic_(std::make_unique<Haptic>()) {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
    haptic_->device = SDL_HapticOpen(0);
    // A device that opens but cannot rumble is closed and nulled, so a non-null pointer later
    // means rumble is ready.
    if (haptic_->device && SDL_HapticRumbleInit(haptic_->device) != 0) {
      SDL_HapticClose(haptic_->device);
      haptic_->device = nullptr;
    }
  }
  Log::Info(haptic_->device ? "Vibration: haptic rumble on " + std::string(SDL_HapticName(0))
                            : std::string("Vibration: no haptic device; the view nudges instead"));
}

DesktopDeviceBackend::~DesktopDeviceBackend() {
  if (haptic_->device) SDL_HapticClose(haptic_->device);
}

void DesktopDeviceBackend::Vibrate(const VibrationRecord& request) {
  int ms = 40;  // the default short vibration
  if (request.kind == VibrationRecord::Kind::Cancel) {
    if (haptic_->device) SDL_HapticRumbleStop(haptic_->device);
    g_buzz = {};
    return;
  }
  if (request.kind == VibrationRecord::Kind::Duration) ms = static_cast<int>(std::clamp<int64_t>(request.milliseconds, 1, 2000));
  if (request.kind == VibrationRecord::Kind::Pattern) {
    int64_t total = 0;
    // Only odd entries count towards the length: {0, 100, 50, 200} gives 100 + 200 = 300 ms,
    // played as one unbroken rumble.
    for (size_t i = 1; i < request.pattern.size(); i += 2) total += request.pattern[i];
    ms = static_cast<int>(std::clamp<int64_t>(total, 1, 2000));
  }
  if (haptic_->device) SDL_HapticRumblePlay(haptic_->device, 0.5f, static_cast<Uint32>(ms));
  g_buzz = {NowSeconds(), ms};
}

bool SpawnDetached(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so rc rather than errno goes to strerror.
  int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::Warning("Could not start " + args[0] + ": " + std::strerror(rc));
    return false;
  }
  // Reap the child in the background so it leaves no zombie.
  std::thread([pid, name = args[0]] {
    // The thread may outlive the call, so it holds its own copies of pid and name.
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      Log::Warning(name + " failed (exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
  }).detach();
  return true;
}

bool DesktopDeviceBackend::OpenURL(const std::string& url) {
  // The URL is one argument of the opener: nothing in it is interpreted by a shell.
  return SpawnDetached({"xdg-open", url});
}

bool DesktopDeviceBackend::OpenApplication(const std::string& package) {
  Log::Info("Opening other applications is not available on this platform (" + package + ")");
  return false;
}

Buzz LastBuzz() { return g_buzz; }

}  // namespace engine::device
