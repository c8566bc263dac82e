// The app's library of sounds synthesised in code. Each name maps to a
// deterministic render function (seeded noise), run on first use and cached.
// Kinds: short one-shot effects (start and end in silence, peak about -3 dBFS),
// short toy loops and ambient loops (>= 20 s, seamless, about -12 dBFS RMS).
// Every clip is kept as 16-bit PCM.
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
/// warning log line for an unknown name. Returns a ready clip: one that a
/// Request queued is rendered here if no worker has started it, else waited for.
/// A clip stays cached only while something (a source, a component, a playing
/// voice) holds it, so a closed toy's sounds go and its next visit renders them again.
AudioClipPtr Get(std::string_view name);
/// The clip called `name` at once, its samples rendered on a worker thread if
/// not cached: until it reads ready() it is empty, and a voice played of it
/// starts when it is (a scene asks for its long loops so, and opens without
/// waiting for them). Null plus one warning log line for an unknown name.
AudioClipPtr Request(std::string_view name);
/// The clip called `name` at once, as Request, but its samples are rendered only once it is asked for with
/// Request or Get (a layer not heard yet): until then it is empty and its voices wait. Null plus one warning log
/// line for an unknown name.
AudioClipPtr Defer(std::string_view name);
/// Blocks until every render Requested so far is done (tests and tools that need the samples now).
void AwaitRenders();

/// Every sound name, in catalogue order (families grouped).
const std::vector<std::string>& Names();

/// Kind of the sound called `name`, or nothing for an unknown name.
std::optional<SoundKind> KindOf(std::string_view name);

/// Renders `name` afresh, bypassing the cache (tools, benchmarks); null if unknown.
AudioClipPtr Render(std::string_view name);

/// Drops every cached clip (clips already handed out stay valid; queued renders still finish).
void ClearCache();

/// Writes every sound as DIR/<name>.wav (16-bit PCM), creating DIR; renders
/// what is not cached without caching it. On failure returns false and, if
/// `error` is given, says which file failed and why.
bool ExportAll(const std::string& dir, std::string* error);

}  // namespace engine::sounds
