/*
 * Publishes the latest audio system through a global that sources look up, and keeps the listener
 * volume outside it, so a volume set early reaches the server once a system is built.
 */
#include "platform/audio/audio_system.hpp"

#include "platform/time/time.hpp"

namespace engine {
namespace {
AudioSystem* g_audio = nullptr;
float g_listener_volume = 1.0f;
bool g_paused = false;
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioServer> server, bool open_later) : server_(std::move(server)) {
  if (!open_later) Open();
  server_->SetListenerVolume(g_listener_volume);
  g_audio = this;
}

void AudioSystem::Open() {
  if (open_) return;
  open_ = true;
  server_->Init();
}

AudioSystem::~AudioSystem() {
  // Cleared before the shutdown so that sources find no server from here on; the test leaves a
  // newer system in place.
  if (g_audio == this) g_audio = nullptr;
  server_->Shutdown();
}

AudioSystem* AudioSystem::Current() { return g_audio; }

void AudioSystem::EndFrame() { server_->Update(Time::UnscaledDeltaTime()); }

float AudioListener::volume() { return g_listener_volume; }

void AudioListener::SetVolume(float volume) {
  g_listener_volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  // While paused, the new volume is only stored, and SetPaused(false) sends it later.
  if (g_audio) g_audio->server().SetListenerVolume(g_paused ? 0 : g_listener_volume);
}

bool AudioListener::paused() { return g_paused; }

void AudioListener::SetPaused(bool paused) {
  g_paused = paused;
  if (g_audio) g_audio->server().SetListenerVolume(g_paused ? 0 : g_listener_volume);
}

}  // namespace engine
