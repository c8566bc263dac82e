// Easing curves: f(0) = 0, f(1) = 1 (elastic, back and flash overshoot or oscillate).
#pragma once

namespace engine {

enum class Ease {
  Unset,  // the library default, out-quadratic
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
};

/// Eased value of t in [0, 1]. For the flash eases `amplitude` is the number of
/// flashes and `period` in [-1, 1] how the flashes fade (0: even); for elastic
/// and back eases they shape the overshoot (0 picks the usual defaults).
float EvaluateEase(Ease ease, float t, float amplitude = 0, float period = 0);

}  // namespace engine
