// Sound family: smash toys: bulbs, plates, barrels, glass, balloons, pump.
#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {

void AddSmashRecipes(std::vector<SoundRecipe>& out) { (void)out; }

}  // namespace engine::sounds
