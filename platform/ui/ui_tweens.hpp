// Tweens of user-interface values, built on engine::tween::Float and
// friends with the component as the target (they die with it). Start values
// are read when each tween starts.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/tween/tween.hpp"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace tween {

/// Canvas-group opacity.
TweenHandle Fade(CanvasGroup* group, float end, float duration);
/// Colour alpha of an image.
TweenHandle Fade(Image* image, float end, float duration);
/// Colour alpha of any graphic (text, image).
TweenHandle Fade(Graphic* graphic, float end, float duration);
/// Colour of a graphic.
TweenHandle Colour(Graphic* graphic, Color end, float duration);
/// Fill amount of a filled image.
TweenHandle FillAmount(Image* image, float end, float duration);
/// Anchored position of a rectangle.
TweenHandle AnchoredMove(RectTransform* rect, Vec2 end, float duration);

}  // namespace tween
}  // namespace engine
