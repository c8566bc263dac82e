// Engine randomness: integer ranges exclude the upper bound, float ranges
// include both ends. One generator for the process, seeded from the
// operating system; tests and `--seed` reseed it.
#pragma once

#include "platform/math/math_types.hpp"

#include <cstdint>

namespace engine {

class Random {
 public:
  /// Reseeds the generator.
  static void InitState(uint32_t seed);
  /// Integer in [min, max) from a second, cosmetic stream (sound takes and the like), so that such
  /// draws never shift the game's own; InitState reseeds it too.
  static int CosmeticRange(int min, int max);
  /// A fresh seed from the operating system's entropy source.
  static uint32_t SystemSeed();
  /// Integer in [min, max); returns min when max <= min.
  static int Range(int min, int max);
  /// Float in [min, max].
  static float Range(float min, float max);
  /// Float in [0, 1].
  static float Value();
  static Vec3 InsideUnitSphere();
  static Vec3 OnUnitSphere();
  static Vec2 InsideUnitCircle();
  /// Uniformly random rotation.
  static Quat Rotation();
};

}  // namespace engine
