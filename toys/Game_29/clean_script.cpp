/*
 * Resets the paint once the counter's ratio drops below kCleanRatio, and idles while either
 * reference is unset.
 */
#include "toys/Game_29/clean_script.hpp"

namespace Game_29 {

void CleanScript::Update() {
  engine::TextureChangeCounter* counter = changeCounter.get();
  engine::PaintableTexture* paint = paintableTexture.get();
  if (counter && paint && counter->ratio() < kCleanRatio) paint->ResetTexture();
}

}  // namespace Game_29
