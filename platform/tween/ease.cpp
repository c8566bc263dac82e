/*
 * Turns linear progress into eased progress and keeps no state between calls. EvaluateEase clamps
 * t to [0, 1], then picks a formula for the curve. The bounce curves reuse OutBounce by mirroring
 * time and value, and the flash curves share FlashEase, differing only in how they bend time.
 */
#include "platform/tween/ease.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
  if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Flash: `amplitude` flashes that go to the end value and back to the start,
// the last one settling on the end. `period` < 0 makes later flashes weaker,
// > 0 makes earlier ones weaker. `shape` bends time for In/Out/InOut.
float FlashEase(float t, float amplitude, float period, int shape) {
  // An amplitude of 0 or less still gives one step. Amplitude 4 becomes 5 steps, numbered 0 to 4,
  // so the last one is even and rises.
  int steps = std::max(1, static_cast<int>(std::ceil(amplitude)));
  if (steps % 2 == 0) ++steps;  // an odd count ends at the end value
  float tt = t;
  if (shape == 1) tt = t * t;
  if (shape == 2) tt = 1 - (1 - t) * (1 - t);
  if (shape == 3) tt = t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
  float pos = tt * steps;
  // At tt = 1, pos equals steps; the min keeps the index on the last step and leaves frac at 1.
  int step = std::min(static_cast<int>(pos), steps - 1);
  float frac = pos - step;
  float tri = (step % 2 == 0) ? frac : 1 - frac;  // up on even steps, down on odd ones
  // Returned before the weight is applied, so the end value is exact however strong the fade.
  if (t >= 1) return 1;
  float weight = 1;
  // With 5 steps and period -1 the weights run 1, 0.8, 0.6, 0.4, 0.2; with period 1 they run 0,
  // 0.2, 0.4, 0.6, 0.8.
  if (period < 0) weight = 1 + period * (static_cast<float>(step) / steps);
  if (period > 0) weight = 1 - period * (1 - static_cast<float>(step) / steps);
  return tri * std::clamp(weight, 0.0f, 1.0f);
}
}  // namespace

float EvaluateEase(Ease ease, float t, float amplitude, float period) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float back = amplitude > 0 ? amplitude : 1.70158f;
  switch (ease) {
    case Ease::Unset:
    case Ease::OutQuad: return t * (2 - t);
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    // The second half is the first turned about (0.5, 0.5): t = 0.25 gives 0.125 and t = 0.75
    // gives 1 - 0.125 = 0.875. The other power curves with two halves work the same way.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is returned exactly.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - std::pow(t - 1, 2.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - std::pow(2 * t, 2.0f))) / 2
                      : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    // Dips below 0 before rising: with the default constant, t = 0.5 gives about -0.088.
    case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack: return 1 + (back + 1) * std::pow(t - 1, 3.0f) + back * std::pow(t - 1, 2.0f);
    case Ease::InOutBack: {
      float c2 = back * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    case Ease::InElastic: {
      float p = period > 0 ? period : 0.3f;
      if (t == 0 || t == 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi) / (p * 10 / 3));
    }
    case Ease::OutElastic: {
      float p = period > 0 ? period : 0.3f;
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi) / (p * 10 / 3)) + 1;
    }
    case Ease::InOutElastic: {
      if (t == 0 || t == 1) return t;
      float c5 = (2 * kPi) / 4.5f;
      // The halves meet at t = 0.5, where the sine is -1 and the power is 1: both sides give 0.5.
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash: return FlashEase(t, amplitude, period, 0);
    case Ease::InFlash: return FlashEase(t, amplitude, period, 1);
    case Ease::OutFlash: return FlashEase(t, amplitude, period, 2);
    case Ease::InOutFlash: return FlashEase(t, amplitude, period, 3);
  }
  // Reached only by a value that matches no case; it then acts as linear.
  return t;
}

}  // namespace engine
