// The app's library of sounds synthesised in code. Each name maps to a
// deterministic render function (seeded noise), run on first use and cached.
// Kinds: short one-shot effects (start and end in silence, peak about -3 dBFS),
// short toy loops and ambient loops (>= 20 s, seamless, about -12 dBFS RMS).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace engine::sounds {

enum class SoundKind {
  kOneShot,  // plays once; starts and ends at silence
  kLoop,     // short seamless loop for a held interaction (squish, spinner)
  kAmbient,  // long seamless background layer (sea, rain, ...)
};

/// The clip called `name`, rendered on first call and cached; null plus one
/// warning log line for an unknown name. Main-thread use; guarded by a mutex.
AudioClipPtr Get(std::string_view name);
/// Renders the named sounds that are not cached yet, several at once on worker threads, and caches them
/// (a scene with many long loops calls it before its Gets). Unknown names are skipped.
void Prefetch(const std::vector<std::string>& names);

/// Every sound name, in catalogue order (families grouped).
const std::vector<std::string>& Names();

/// Kind of the sound called `name`, or nothing for an unknown name.
std::optional<SoundKind> KindOf(std::string_view name);

/// Renders `name` afresh, bypassing the cache (tools, benchmarks); null if unknown.
AudioClipPtr Render(std::string_view name);

/// Drops every cached clip (clips already handed out stay valid).
void ClearCache();
/// Drops the cached ambient loops nothing else holds any more (the loops of a toy that closed: megabytes each).
/// Returns how many were dropped.
int ReleaseUnusedAmbience();

/// Writes every sound as DIR/<name>.wav (16-bit PCM), creating DIR; renders
/// what is not cached without caching it. On failure returns false and, if
/// `error` is given, says which file failed and why.
bool ExportAll(const std::string& dir, std::string* error);

}  // namespace engine::sounds
