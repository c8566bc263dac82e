// Sound family: pop toys: bubble fidget, rotating fidget, pea pod, crocodile teeth.
#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {

void AddPopToyRecipes(std::vector<SoundRecipe>& out) { (void)out; }

}  // namespace engine::sounds
