#include "platform/audio/hit_variation.hpp"

#include "platform/random/random.hpp"

#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

constexpr int kPitchSteps = 9;  // -1 .. 1 of vary_pitch
constexpr int kLevelSteps = 5;  // 0 .. -vary_level_db

struct LastSteps {
  int pitch = -1;
  int level = -1;
};

/// A step in [0, steps) other than `last`.
int StepOtherThan(int last, int steps) {
  if (last < 0 || last >= steps) return Random::CosmeticRange(0, steps);
  int s = Random::CosmeticRange(0, steps - 1);
  return s >= last ? s + 1 : s;
}

}  // namespace

HitVariation NextHitVariation(const AudioClip& clip) {
  HitVariation v;
  if (clip.vary_pitch <= 0 && clip.vary_level_db <= 0) return v;
  // Keyed by clip: the cache hands out one clip per sound, so this is per sound.
  static std::unordered_map<const AudioClip*, LastSteps> last;
  LastSteps& steps = last[&clip];
  if (clip.vary_pitch > 0) {
    steps.pitch = StepOtherThan(steps.pitch, kPitchSteps);
    const float k = static_cast<float>(steps.pitch) / (kPitchSteps - 1) * 2.0f - 1.0f;
    v.pitch = 1.0f + clip.vary_pitch * k;
  }
  if (clip.vary_level_db > 0) {
    steps.level = StepOtherThan(steps.level, kLevelSteps);
    const float db = -clip.vary_level_db * static_cast<float>(steps.level) / (kLevelSteps - 1);
    v.gain = std::pow(10.0f, db / 20.0f);
  }
  return v;
}

}  // namespace engine
