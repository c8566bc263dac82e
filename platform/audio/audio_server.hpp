// The audio server: the narrow interface through which the engine plays
// clips. Each Play makes one voice (cheap: one-shots that overlap are simply
// more voices); voices are addressed by generational ids that read as absent
// once the voice has finished or was stopped. Two backends sit behind it:
// the SDL device (audio_server_sdl.cpp) and the headless twin
// (audio_server_headless.cpp), chosen by CreateAudioServer.
//
// Every function is called on the main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.hpp"

namespace engine {

/// Handle of one playing voice. A default id never names a voice.
struct VoiceId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no voice

  /// True when the id was ever issued (it may still have finished since).
  bool valid() const { return generation != 0; }
  explicit operator bool() const { return valid(); }
  friend bool operator==(VoiceId, VoiceId) = default;
};

/// What to play and how; every field has a usable default.
struct VoiceDesc {
  AudioClipPtr clip;
  float volume = 1.0f;    // 0..1; larger values act as 1
  float pitch = 1.0f;     // playback speed (resampling), > 0
  bool loop = false;      // wrap seamlessly at the end of the clip
  bool muted = false;     // silent but still advancing
  bool paused = false;    // start paused at the clip's start; Resume plays it
  std::string source;     // who played it (recorded by the headless twin)
};

/// Which backend CreateAudioServer makes.
enum class AudioBackend { Sdl, Headless };

/// The engine's audio output: voices, the listener volume, the frame clock.
class AudioServer {
 public:
  virtual ~AudioServer() = default;

  /// Opens the output. Returns false only on a real fault; a missing device
  /// is not one (the server then runs silently on the Update clock).
  virtual bool Init() = 0;
  /// Stops every voice and closes the output; later calls are harmless.
  virtual void Shutdown() = 0;
  /// Which backend this is.
  virtual AudioBackend backend() const = 0;
  /// Short name of the live output ("sdl", "sdl-silent" without a device, "headless").
  virtual const char* Name() const = 0;

  /// Starts a voice; it is heard from the next mixed buffer. Returns an
  /// invalid id when the clip is empty or every voice slot is in use.
  virtual VoiceId Play(const VoiceDesc& desc) = 0;
  /// Sets a voice's volume (0..1, clamped); ramped over a few ms.
  virtual void SetVolume(VoiceId id, float volume) = 0;
  /// Sets a voice's playback speed (> 0; clamped to [1/64, 16]).
  virtual void SetPitch(VoiceId id, float pitch) = 0;
  /// Mutes or unmutes a voice with a short ramp; a muted voice keeps advancing.
  virtual void SetMuted(VoiceId id, bool muted) = 0;
  /// Turns looping on or off; a voice that stops looping plays to its end.
  virtual void SetLoop(VoiceId id, bool loop) = 0;
  /// Fades a voice out over a few ms and holds its position.
  virtual void Pause(VoiceId id) = 0;
  /// Resumes a paused voice from where it stopped, fading in.
  virtual void Resume(VoiceId id) = 0;
  /// Fades a voice out and ends it; its id reads as not playing at once.
  virtual void Stop(VoiceId id) = 0;
  /// Stops every voice (each with its short fade).
  virtual void StopAll() = 0;

  /// True while the voice exists, is not paused and was not stopped.
  virtual bool IsPlaying(VoiceId id) const = 0;
  /// True while the voice exists and is paused.
  virtual bool IsPaused(VoiceId id) const = 0;
  /// Read position in the clip in seconds (clip time, independent of pitch);
  /// 0 for an absent voice.
  virtual double Position(VoiceId id) const = 0;

  /// Sets the listener volume (0..1) that scales every sound of the app.
  virtual void SetListenerVolume(float volume) = 0;
  /// The listener volume last set (1 at start).
  virtual float ListenerVolume() const = 0;

  /// Advances the server by one frame of dt seconds: reclaims finished
  /// voices; the headless twin (and a server without device) mixes dt of audio.
  virtual void Update(double dt) = 0;
};

/// Makes an audio server of the given kind (not yet initialised).
std::unique_ptr<AudioServer> CreateAudioServer(AudioBackend kind);

}  // namespace engine
