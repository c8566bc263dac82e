// UISplash: the four-second countdown.
#include "shell/boot/ui_splash.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"

// Hides the object on the first running update that finds timecout at or below zero.
void UISplash::Update() {
  if (!isCout) return;
  if (timecout > 0)
    timecout -= engine::Time::DeltaTime();
  else
    game_object()->SetActive(false);
}
