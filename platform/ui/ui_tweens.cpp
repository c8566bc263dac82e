/*
 * Binds widget properties to the generic tweens through a getter and a setter lambda. The lambdas
 * hold the raw component pointer, which is also handed over as the tween's target.
 */
#include "platform/ui/ui_tweens.hpp"

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine::tween {

TweenHandle Fade(CanvasGroup* group, float end, float duration) {
  return Float(
      group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, end, duration);
}

TweenHandle Fade(Graphic* graphic, float end, float duration) {
  return Float(
      graphic, [graphic] { return graphic->alpha(); }, [graphic](float a) { graphic->SetAlpha(a); }, end, duration);
}

// The cast selects the Graphic overload; without it the call would resolve to this same function
// and recurse without end.
TweenHandle Fade(Image* image, float end, float duration) { return Fade(static_cast<Graphic*>(image), end, duration); }

TweenHandle Colour(Graphic* graphic, Color end, float duration) {
  // Five arguments select the generic Colour tween rather than this three-argument overload.
  return Colour(
      graphic, [graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); }, end, duration);
}

TweenHandle FillAmount(Image* image, float end, float duration) {
  return Float(
      image, [image] { return image->fill_amount(); }, [image](float a) { image->SetFillAmount(a); }, end,
      duration);
}

TweenHandle AnchoredMove(RectTransform* rect, Vec2 end, float duration) {
  // The position travels as a Vec3 with z 0, and the setter drops z again.
  return Vector(
      rect, [rect] { return Vec3(rect->anchored_position(), 0); },
      [rect](Vec3 v) { rect->SetAnchoredPosition(Vec2(v)); }, Vec3(end, 0), duration);
}

}  // namespace engine::tween
