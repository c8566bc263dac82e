// Sound family: soft toys: slime, squishy ball, butter.
#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {

void AddSoftToyRecipes(std::vector<SoundRecipe>& out) { (void)out; }

}  // namespace engine::sounds
