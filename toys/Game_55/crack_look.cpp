/*
 * Gives the crack's sprite a random picture and mirroring whenever it is enabled.
 */
#include "toys/Game_55/crack_look.hpp"

#include "platform/graphics/sprite_renderer.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"

namespace Game_55 {

void CrackLook::OnEnable() {
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (!sprite || pictures.empty()) return;
  sprite->sprite = pictures[engine::Random::Range(0, static_cast<int>(pictures.size()))];
  // Range yields 0 or 1 here, giving four possible orientations.
  sprite->flip_x = engine::Random::Range(0, 2) == 1;
  sprite->flip_y = engine::Random::Range(0, 2) == 1;
}

}  // namespace Game_55
