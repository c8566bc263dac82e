// Pictures shared by the balloon toys: round balloons in many colours, a
// heart and a flower, each with its knot (and string), on transparent; and
// the confetti strip of their bursts.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace balloon_art {

/// Width and height of a balloon picture in pixels (the string hangs below the body).
inline constexpr int kBalloonPixelsW = 200;
inline constexpr int kBalloonPixelsH = 280;

/// Height of the knot's bottom as a fraction of the picture's height (a pivot that keeps the knot in place).
inline constexpr float kKnotFraction = 0.246f;

/// Every balloon picture, in a fixed order; `with_string` hangs a string below the knot.
std::vector<engine::TexturePtr> BalloonPictures(bool with_string = true);
/// A white paper strip for confetti particles (tinted per particle).
engine::TexturePtr ConfettiTexture();
/// Adds a one-shot confetti burst to `go` (played by the caller): `count` strips tinted between `a` and `b`,
/// thrown from a disc of `radius` at up to `top_speed` units per second, fluttering down.
engine::ParticleSystem* AddConfetti(engine::GameObject* go, engine::Color a, engine::Color b, int count, float radius,
                                    float top_speed, int sorting_order);

}  // namespace balloon_art
