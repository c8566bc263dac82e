// Hit-to-hit variation of one-shots: each play of a clip that allows it
// (AudioClip::vary_pitch, vary_level_db) gets a slightly different pitch and
// level, drawn from a few even steps and never the same step twice in a row
// for that clip, so a burst of pops reads as many pops rather than one
// sample repeated. The draws come from the engine's cosmetic random stream,
// which leaves the game's own draws untouched. Main thread only.
#pragma once

#include "platform/audio/audio_clip.hpp"

namespace engine {

/// Factors for one play: pitch (playback speed) and gain (0..1).
struct HitVariation {
  float pitch = 1.0f;
  float gain = 1.0f;
};

/// The variation of the next play of `clip`; {1, 1} for a clip that allows none.
HitVariation NextHitVariation(const AudioClip& clip);

}  // namespace engine
