// Press pop helpers. The spring-back's per-vertex step of the piece is
// applied in closed form: N steps of lerp(p, home, t) leave p - home scaled
// by (1 - t)^N.
#include "toys/pop_effect/press_pop.hpp"

#include "toys/pop_effect/vertex_pop.hpp"

#include <algorithm>
#include <cmath>

namespace pop_effect {

using engine::Vec3;

bool PressPops(float value, bool& done) {
  if (value < kPressPopAt || done) return false;
  done = true;
  return true;
}

Vec3 PressedPose(const std::vector<Vec3>& rest, const std::vector<Vec3>& squeezed, float value, std::vector<Vec3>& shown,
                 Vec3 piece_rest, Vec3 piece_out) {
  Blend(rest, squeezed, value, shown);
  const float t = std::clamp(value, 0.0f, 1.0f);
  return piece_rest + (piece_out - piece_rest) * t;
}

Vec3 ReleasePose(const std::vector<Vec3>& rest, const std::vector<Vec3>& squeezed, float value, std::vector<Vec3>& shown,
                 Vec3 piece, Vec3 piece_rest) {
  Blend(squeezed, rest, value, shown);
  const float t = std::clamp(value, 0.0f, 1.0f);
  const size_t steps = std::min({shown.size(), rest.size(), squeezed.size()});
  return piece_rest + (piece - piece_rest) * std::pow(1.0f - t, static_cast<float>(steps));
}

}  // namespace pop_effect
