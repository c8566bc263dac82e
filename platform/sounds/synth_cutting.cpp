// Sound family: cutting and shredding: soap, shredder.
#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {

void AddCuttingRecipes(std::vector<SoundRecipe>& out) { (void)out; }

}  // namespace engine::sounds
