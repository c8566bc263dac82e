// The audio subsystem of the frame loop: owns the AudioServer, advances it
// once per frame, and holds the global listener volume.
#pragma once

#include "platform/audio/audio_server.hpp"
#include "platform/engine/engine_system.hpp"

#include <memory>

namespace engine {

class AudioSystem final : public EngineSystem {
 public:
  /// Takes `server` and opens it (Init), or with `open_later` leaves that to Open: an app opens its sound device
  /// once its first frame is up. Voices played before then wait for the device.
  explicit AudioSystem(std::unique_ptr<AudioServer> server, bool open_later = false);
  ~AudioSystem() override;
  /// Opens the server if it is not open yet.
  void Open();
  /// The running audio system, or nullptr (then sources stay silent).
  static AudioSystem* Current();

  AudioServer& server() { return *server_; }
  void EndFrame() override;
  const char* name() const override { return "audio"; }

 private:
  std::unique_ptr<AudioServer> server_;
  bool open_ = false;
};

/// The global listener: one volume that scales every sound of the app.
class AudioListener {
 public:
  static float volume();
  static void SetVolume(float volume);
  static bool paused();
  /// Pauses or resumes every sound (app pause).
  static void SetPaused(bool paused);
};

}  // namespace engine
