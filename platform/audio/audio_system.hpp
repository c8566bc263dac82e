// The audio subsystem of the frame loop: owns the AudioServer, advances it
// once per frame, and holds the global listener volume.
#pragma once

#include "platform/audio/audio_server.hpp"
#include "platform/engine/engine_system.hpp"

#include <memory>

namespace engine {

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioServer> server);
  ~AudioSystem() override;
  /// The running audio system, or nullptr (then sources stay silent).
  static AudioSystem* Current();

  AudioServer& server() { return *server_; }
  void EndFrame() override;
  const char* name() const override { return "audio"; }

 private:
  std::unique_ptr<AudioServer> server_;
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
