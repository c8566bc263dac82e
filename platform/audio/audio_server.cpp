// Audio server factory.
#include "platform/audio/audio_server.hpp"

#include "platform/audio/audio_server_headless.hpp"
#include "platform/audio/audio_server_sdl.hpp"

namespace engine {

// Sdl leaves the switch for the final return, so a value outside the enum also gives the SDL
// server and the result is never null.
std::unique_ptr<AudioServer> CreateAudioServer(AudioBackend kind) {
  switch (kind) {
    case AudioBackend::Headless: return std::make_unique<AudioServerHeadless>();
    case AudioBackend::Sdl: break;
  }
  return std::make_unique<AudioServerSdl>();
}

}  // namespace engine
